#pragma once

#include "attemptlimit.h"
#include "db.h"
#include "faults.h"
#include "filestore.h"
#include "options.h"
#include "resends.h"

// What every request handler can reach: the options, the database, the files, the faults and
// the limits on attempts.
struct Service
{
    Service(Options options, const QString& databasePath, const QString& filesRoot)
        : options(std::move(options)),
          db(databasePath),
          files(filesRoot),
          codeRequests(this->options.codeLimit.count, std::chrono::seconds(this->options.codeLimit.windowSeconds)),
          signIns(this->options.signInLimit.count, std::chrono::seconds(this->options.signInLimit.windowSeconds)),
          resends(std::chrono::seconds(this->options.resendWindowSeconds))
    {}

    Options options;
    Db db;
    FileStore files;
    Faults faults;
    AttemptLimit codeRequests; // one-time codes asked for, per mobile number
    AttemptLimit signIns;      // sign-ins that have not (yet) succeeded, per mobile number
    Resends resends;
    QString listenAuthority; // "host:port" actually bound, for replies to requests without a Host header
};
