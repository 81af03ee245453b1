#pragma once

#include <QList>
#include <QRect>
#include <optional>

// Where the main window opens. The first start opens it at (10, 10) with
// 1280 x 720 logical pixels; later starts where and as large as it was when
// it last closed, maximised again if it was. Either way it opens on a screen
// that is there now and inside that screen's available area (the desktop
// without its panels): a window that would not fit is made as large as the
// area and moved into it, so no part of it is ever out of reach (a monitor
// unplugged since, a smaller screen, a larger scale factor).
namespace windowplacement {

struct Saved
{
    QRect geometry; // the window's normal (not maximised) geometry, logical pixels
    bool maximised = false;
};

struct Placement
{
    QRect geometry;
    bool maximised = false;
    bool operator==(const Placement&) const = default;
};

inline constexpr QPoint kFirstOrigin{10, 10};
inline constexpr QSize kFirstSize{1280, 720};
// A saved size below this is not a window anyone chose (a damaged settings
// file): it is brought up to this, or to the screen if that is smaller.
inline constexpr QSize kSmallest{320, 240};

// `available`: every screen's available area, in the same logical
// coordinates as the geometry, the primary screen first. Without a saved
// geometry (or with one that is empty) it is the first start's.
Placement place(const std::optional<Saved>& saved, const QList<QRect>& available);

} // namespace windowplacement
