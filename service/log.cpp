/*
 * Writes time-stamped lines to standard error and, once openFile() has succeeded, appends them to
 * a file too; one mutex guards the file pointer and keeps lines from different threads whole.
 */
#include "log.h"

#include "serviceclock.h"

#include <QDateTime>
#include <QFile>
#include <cstdio>
#include <mutex>

namespace servicelog {
namespace {
std::mutex mutex;
QFile* file = nullptr;
} // namespace

void openFile(const QString& path)
{
    std::lock_guard lock(mutex);
    delete file;
    file = new QFile(path);
    if (!file->open(QIODevice::Append | QIODevice::Text)) {
        // With the pointer back at null, write() goes on with standard error alone.
        delete file;
        file = nullptr;
    }
}

void write(const QString& line)
{
    const QByteArray text = (QDateTime::fromMSecsSinceEpoch(serviceclock::nowMs()).toString(Qt::ISODateWithMs)
                             + QLatin1Char(' ') + line + QLatin1Char('\n'))
                                .toUtf8();
    std::lock_guard lock(mutex);
    fwrite(text.constData(), 1, size_t(text.size()), stderr);
    fflush(stderr);
    if (file) {
        file->write(text);
        file->flush();
    }
}

} // namespace servicelog
