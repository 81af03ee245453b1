#include "core/windowplacement.h"

#include <algorithm>

namespace windowplacement {
namespace {

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// Inside `area`: no larger than it, and moved in by as little as it takes.
QRect fitted(QRect window, const QRect& area)
{
    window.setWidth(std::min(window.width(), area.width()));
    window.setHeight(std::min(window.height(), area.height()));
    const int x = std::clamp(window.x(), area.left(), area.left() + area.width() - window.width());
    const int y = std::clamp(window.y(), area.top(), area.top() + area.height() - window.height());
    window.moveTo(x, y);
    return window;
}

} // namespace

Placement place(const std::optional<Saved>& saved, const QList<QRect>& available)
{
    QList<QRect> screens;
    for (const QRect& area : available) {
        if (!area.isEmpty())
            screens << area;
    }
    const bool restored = saved && !saved->geometry.isEmpty();
    QRect window = restored ? saved->geometry : QRect(kFirstOrigin, kFirstSize);
    if (restored)
        window.setSize(window.size().expandedTo(kSmallest));
    const bool maximised = restored && saved->maximised;
    if (screens.isEmpty())
        return {window, maximised};

    // The screen that holds most of the window; none does when the screen it
    // was on is gone, and it opens on the primary screen where a first start would.
    const QRect* screen = nullptr;
    qint64 best = 0;
    for (const QRect& area : std::as_const(screens)) {
        if (const qint64 o = overlap(window, area); o > best) {
            best = o;
            screen = &area;
        }
    }
    if (!screen) {
        screen = &screens.constFirst();
        window.moveTo(screen->topLeft() + kFirstOrigin);
    }
    return {fitted(window, *screen), maximised};
}

} // namespace windowplacement
