#pragma once

// UiWatch: how long the UI thread was held. A 10 ms timer on the UI thread
// notes the longest wait between its ticks while the watch lives; a window
// that answers never lets it wait long.
//
// residentBytes(), peakResidentBytes(): the process's memory as the kernel
// counts it (VmRSS, VmHWM); resetPeak() starts the peak again from now.
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

class UiWatch
{
public:
    UiWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = qMax(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    UiWatch(const UiWatch&) = delete;
    UiWatch& operator=(const UiWatch&) = delete;

    // The longest wait between two ticks so far, in milliseconds (the 10 ms
    // of the interval included).
    qint64 longestWaitMs() const { return qMax(m_longest, m_clock.elapsed()); }

    static qint64 residentBytes() { return statusField("VmRSS:"); }
    static qint64 peakResidentBytes() { return statusField("VmHWM:"); }
    static bool resetPeak()
    {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
    }

private:
    static qint64 statusField(const char* name)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(name))
                return line.mid(int(qstrlen(name))).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
        return -1;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};
