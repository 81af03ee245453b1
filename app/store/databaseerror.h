#pragma once

// The failure every local database operation ends with: the file could not be
// opened, a statement failed, or a row the operation needs is not there. It is
// thrown out of the operation's task, so `co_await` rethrows it in the caller.
#include <QString>
#include <stdexcept>

class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};
