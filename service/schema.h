#pragma once

#include <QSet>
#include <QString>

class Db;

// Creates the tables of an empty database and upgrades older ones (PRAGMA user_version).
void migrate(Db& db);

// Every stored file path the rows name (uploads and the files of the data), for the start-up
// sweep of uploads: a column that comes to name uploads must be listed here, or its files are
// taken for leftovers.
QSet<QString> referencedFiles(Db& db);
