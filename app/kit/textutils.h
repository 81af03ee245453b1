#pragma once

#include <QString>
#include <chrono>

namespace textutils {

// True exactly when the text has no characters; blanks count as characters.
bool isEmpty(const QString& text);

// First character in capitals, the rest in small letters; empty stays empty.
QString capitalize(const QString& text);

// "mm:ss" below one hour, else "hh:mm:ss"; hours above 99 are written in full.
QString formatDuration(std::chrono::milliseconds duration);

} // namespace textutils
