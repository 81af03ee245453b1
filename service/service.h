#pragma once

#include "db.h"
#include "faults.h"
#include "filestore.h"
#include "options.h"

// What every request handler can reach: the options, the database, the files and the faults.
struct Service {
    Service(Options options, const QString &databasePath, const QString &filesRoot)
        : options(std::move(options)), db(databasePath), files(filesRoot)
    {
    }

    Options options;
    Db db;
    FileStore files;
    Faults faults;
    QString listenAuthority; // "host:port" actually bound, for replies to requests without a Host header
};
