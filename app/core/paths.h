#pragma once

#include <QString>

// The folders the program writes to. They come from the platform's standard
// locations unless a root is set (a profile folder, or a temporary folder in
// tests), in which case every folder lives below that root.
namespace paths {

void setRoot(const QString& root); // empty: back to the platform's folders
QString root();

QString documents(); // downloaded notes and videos, the test database
QString appData();   // per-user application data (the desktop database)
QString temp();      // scratch files
QString configDir(); // the settings file
QString settingsFile();

// Creates the folder (and its parents) if needed and returns it.
QString ensure(const QString& folder);

} // namespace paths
