#pragma once

#include <QString>

// Names of files that we write from addresses the service hands out. The
// service's text must never pick a folder: whatever it holds, the name stays one
// plain name inside the folder we chose.
namespace filenames {

// The part of `address` after its last "/" (the whole text without one), with
// back-slashes, "..", control characters and leading dots taken out. When
// nothing usable is left, `fallback` (for example the record's id) is the name.
QString fromAddress(const QString& address, const QString& fallback);

} // namespace filenames
