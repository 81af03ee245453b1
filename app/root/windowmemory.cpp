/*
 * Restores the main window's geometry at start and writes it back after changes. attach() reads
 * the settings, has a placement computed for the present screens, applies it and only then
 * connects the window's signals. These restart a timer whose end calls save(), and quitting calls
 * save() directly. The last normal geometry is held apart from the maximised flag, so that a
 * maximised window can still be stored with the size it returns to.
 */
#include "root/windowmemory.h"

#include "core/logcategories.h"
#include "core/settings.h"
#include "core/windowplacement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

const QString kX = QStringLiteral("window/x");
const QString kY = QStringLiteral("window/y");
const QString kWidth = QStringLiteral("window/width");
const QString kHeight = QStringLiteral("window/height");
const QString kMaximised = QStringLiteral("window/maximised");
// Moving or resizing by hand sends a change per step; one write is enough.
constexpr int kSaveDelayMs = 500;

std::optional<windowplacement::Saved> readSaved(QSettings& s)
{
    // The four numbers count only together: if one is absent or not an integer, the others are
    // dropped too. Reading through text works for a backend that stores numbers as numbers and for
    // one that stores them as strings.
    int values[4];
    const QString keys[4] = {kX, kY, kWidth, kHeight};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = s.value(keys[i]).toString().toInt(&ok);
        if (!ok)
            return std::nullopt; // absent or damaged: as at the first start
    }
    // The flag is compared as text, which matches a stored bool as well as the string from an ini
    // file. An absent flag means not maximised and does not discard the geometry.
    return windowplacement::Saved{QRect(values[0], values[1], values[2], values[3]),
                                  s.value(kMaximised).toString() == QLatin1String("true")};
}

QList<QRect> availableAreas()
{
    // The primary screen comes first and is not repeated. Available geometry leaves out space
    // reserved for panels or task bars. With no screen the list is empty.
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas << screen->availableGeometry();
    }
    return areas;
}

} // namespace

WindowMemory::WindowMemory(QWindow* window) : QObject(window), m_window(window)
{
    // Single shot, so a quiet window causes no further writes.
    m_pending.setSingleShot(true);
    m_pending.setInterval(kSaveDelayMs);
    connect(&m_pending, &QTimer::timeout, this, &WindowMemory::save);
}

WindowMemory* WindowMemory::attach(QWindow* window)
{
    // The window is the parent and deletes this object with itself, so m_window does not outlive
    // its target.
    auto* memory = new WindowMemory(window);
    const auto saved = readSaved(*settings::open());
    const windowplacement::Placement placed = windowplacement::place(saved, availableAreas());
    // Set before the maximised state, so the window has a normal geometry to return to.
    window->setGeometry(placed.geometry);
    if (placed.maximised) {
        window->setWindowStates(Qt::WindowMaximized);
        // Some platforms forget a state set before the window is mapped
        // (the offscreen one does): it is asked for again once it shows.
        connect(
            window, &QWindow::visibleChanged, memory,
            [window](bool visible) {
                // The connection is single-shot, so hiding and showing the window later does not
                // maximise it again after the user has restored it.
                if (visible && !(window->windowStates() & Qt::WindowMaximized))
                    window->setWindowStates(window->windowStates() | Qt::WindowMaximized);
            },
            Qt::SingleShotConnection);
    }
    // Seeds the normal geometry. If the window stays maximised until the end, save() writes this
    // one and not an empty rectangle.
    memory->m_normal = placed.geometry;
    memory->m_maximised = placed.maximised;
    qCDebug(lcWindow) << "placed at" << placed.geometry << (placed.maximised ? "maximised" : "") << "from"
                      << (saved ? saved->geometry : QRect());

    // Connected after the placement, so the geometry set above does not itself schedule a save.
    for (auto signal : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(window, signal, memory, &WindowMemory::changed);
    connect(window, &QWindow::windowStateChanged, memory, &WindowMemory::changed);
    // A change made less than half a second before quitting would otherwise be lost with the
    // timer.
    connect(qApp, &QCoreApplication::aboutToQuit, memory, &WindowMemory::save);
    return memory;
}

// Starting a running timer begins the delay anew: changes at 0, 200 and 400 ms lead to one save at
// about 900 ms.
void WindowMemory::changed()
{
    // Read once the window has settled: a window manager that maximises it
    // may report the new size before the new state.
    m_pending.start();
}

void WindowMemory::save()
{
    // A direct call covers the pending change too, so the timer need not write the same values
    // again.
    m_pending.stop();
    const Qt::WindowStates states = m_window->windowStates();
    if (states & (Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    m_maximised = states.testFlag(Qt::WindowMaximized);
    // While maximised, geometry() is the enlarged size and must not replace the normal one. A
    // window of 1200x800 that is then maximised is stored as 1200x800 with the flag true.
    if (!m_maximised)
        m_normal = m_window->geometry();
    auto s = settings::open();
    s->setValue(kX, m_normal.x());
    s->setValue(kY, m_normal.y());
    s->setValue(kWidth, m_normal.width());
    s->setValue(kHeight, m_normal.height());
    s->setValue(kMaximised, m_maximised);
}
