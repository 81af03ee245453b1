#pragma once

class Db;

// Creates the tables of an empty database and upgrades older ones (PRAGMA user_version).
void migrate(Db& db);
