#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>

// The session token in the desktop's secret store (the freedesktop secret
// service through QtKeychain), under the service name "qor" and a key the
// caller chooses (one per settings file, so two profiles never share a token).
//
// Every operation ends within the time-out, whatever the store does: a store
// that does not answer must not hold up start-up or sign-in. A store that could
// only answer after asking the user for the keyring's password (its default
// collection is locked, or there is none yet) counts as not available, so qor
// never pops up a password prompt of the desktop's on its own.
namespace tokenstore {

enum class Answer {
    done,       // read, written or removed
    absent,     // the store answered and holds no token under that key
    unavailable // no store, an error, a locked collection, or no answer in time
};

struct Reply
{
    Answer answer = Answer::unavailable;
    QString token;  // what a read found
    QString reason; // why the store is not available, for the log
};

QCoro::Task<Reply> read(QString key);
QCoro::Task<Reply> write(QString key, QString token);
QCoro::Task<Reply> remove(QString key); // done as well when there was nothing to remove

QString service();

// How long an operation may take in all. Tests lengthen it for a loaded
// machine or shorten it to see a silent store given up on.
std::chrono::milliseconds timeout();
void setTimeout(std::chrono::milliseconds timeout);

} // namespace tokenstore
