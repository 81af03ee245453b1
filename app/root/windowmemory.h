#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

class QSettings;
class QWindow;

// Gives the main window its place at start (windowplacement) and keeps its
// geometry and maximised state in the settings file ("window" group) as it
// changes, for the next start. Full screen is never kept: while the window is
// full screen (or minimised) what was kept before it stays.
class WindowMemory : public QObject
{
    Q_OBJECT
public:
    // Places `window`, which is not shown yet, and follows it from then on.
    static WindowMemory* attach(QWindow* window);

    // Writes what is pending now (also done when the application quits).
    void save();

private:
    explicit WindowMemory(QWindow* window);
    void changed();

    QWindow* m_window;
    QRect m_normal;
    bool m_maximised = false;
    QTimer m_pending;
};
