#pragma once

#include "attempttable.h"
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
          attempts(this->options.codeLimit, this->options.signInLimit),
          resends(std::chrono::seconds(this->options.resendWindowSeconds))
    {}

    Options options;
    Db db;
    FileStore files;
    Faults faults;
    AttemptTable attempts; // one-time codes asked for and sign-ins, per mobile number
    Resends resends;
    QString listenAuthority; // "host:port" actually bound, for replies to requests without a Host header
};
