#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

// Passes on a value that changes far more often than a screen can draw (a
// download's progress) at most once a frame: the holder keeps the value exact,
// and its screens hear of the latest one when the frame is up. The first change
// after a quiet frame goes out at once, so a row turns to "Stop Download"
// without waiting.
class FrameNotice
{
public:
    static constexpr qint64 frameMs = 16; // one frame at 60 Hz, rounded down

    explicit FrameNotice(std::function<void()> notify) : m_notify(std::move(notify))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { fire(); });
    }
    FrameNotice(const FrameNotice&) = delete;
    FrameNotice& operator=(const FrameNotice&) = delete;

    void request()
    {
        if (m_timer.isActive())
            return;
        if (!m_last.isValid() || m_last.elapsed() >= frameMs) {
            fire();
            return;
        }
        m_timer.start(int(frameMs - m_last.elapsed()));
    }
    // Drops a notice still waiting for its frame.
    void stop() { m_timer.stop(); }
    // How often the screens were told.
    int count() const { return m_count; }

private:
    void fire()
    {
        m_last.start();
        ++m_count;
        m_notify();
    }

    std::function<void()> m_notify;
    QTimer m_timer;
    QElapsedTimer m_last;
    int m_count = 0;
};
