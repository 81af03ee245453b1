#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

// The download baseline: `curl -s -o target address` from a fresh file, in
// milliseconds. A failure or a copy of another size than `size` ends the run.
inline double curlDownloadMs(const QString& address, const QString& target, qint64 size)
{
    QFile::remove(target);
    QElapsedTimer clock;
    clock.start();
    QProcess curl;
    curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"), target, address});
    curl.waitForFinished(-1);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (curl.exitCode() != 0 || QFileInfo(target).size() != size)
        qFatal("curl failed");
    return ms;
}
