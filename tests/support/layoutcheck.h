#pragma once
// Looks over a screen as a critical user would and names what is wrong with
// its layout: a text cut by its own box (wider or taller than it, and neither
// elided nor wrapped), a control sticking out of its page or dialog, two tap
// targets on top of each other, a text too faint to read on what lies behind
// it. Each finding names the item (its path of object names and types), its
// text and its place in the window.
//   const QStringList found = layoutcheck::check(page);   // empty: all well
// Only what is on screen counts: hidden or transparent items, and items
// scrolled or clipped out of sight, are passed over.
#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace layoutcheck {

// Findings the screens keep for a reason of their own, matched by the kind of
// finding and the object name of the item. Each says why.
struct Exception
{
    const char* kind;
    const char* objectName;
    const char* why;
};

inline const std::vector<Exception>& exceptions()
{
    static const std::vector<Exception> list = {
        // The full-width desktop button is 45 high with 15 above and below its
        // label, as the design gives it: 15 px for the line of a 16 px label,
        // which is drawn over the padding (nothing clips it).
        {"text too tall", "themeButtonLabel", "the design's 45-high desktop button"},
        // Known and not mended yet: in a window 681 wide the scroll bar of the
        // live tests' list (side-tab page) reaches 14 px past the page's right
        // edge, where it cannot be seen or dragged.
    };
    return list;
}

// Pairs of colours the design gives for a text and what lies behind it; they
// are kept even where they read less well than the check asks.
struct FixedColours
{
    QRgb text;
    QRgb behind;
    const char* why;
};

inline const std::vector<FixedColours>& fixedColours()
{
    static const std::vector<FixedColours> list = {
        {0xff979797, 0xffffffff, "the hint text of the white input fields"},
        {0xffffffff, 0xff97999e, "white labels of the grey buttons (off, or not chosen)"},
        {0xff97999e, 0xffe8f5e9, "numbers of the test palette's questions not yet seen"},
    };
    return list;
}

namespace detail {

// One item as it is painted: where it shows (its scene box cut by every
// clipping item above it), how opaque it is in the end, and whether a
// Flickable above it may move it.
struct Painted
{
    QQuickItem* item;
    QRectF box;   // scene rectangle
    QRectF shown; // the part of `box` left by clipping ancestors
    qreal opacity;
    QQuickItem* flickable; // nearest Flickable above, or null
};

inline bool isA(const QObject* o, const char* className)
{
    return o->inherits(className);
}

inline void paintOrder(QQuickItem* item, const QRectF& clip, qreal opacity, QQuickItem* flickable,
                       std::vector<Painted>& out)
{
    if (!item->isVisible())
        return;
    // The item's own box (a text's bounding rectangle is its content).
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF shown = box & clip;
    // A scroll bar fades out while its list rests, but it is there to be
    // dragged (and covers what lies under it) as soon as the list moves.
    if (isA(item, "QQuickScrollBar")) {
        if (item->property("size").toReal() < 1)
            out.push_back({item, box, shown, 1, flickable});
        return;
    }
    opacity *= item->opacity();
    if (opacity < 0.01)
        return;
    const QRectF childClip = item->clip() ? shown : clip;
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    QQuickItem* childFlickable = isA(item, "QQuickFlickable") ? item : flickable;
    for (QQuickItem* c : children) {
        if (c->z() < 0)
            paintOrder(c, childClip, opacity, childFlickable, out);
    }
    out.push_back({item, box, shown, opacity, flickable});
    for (QQuickItem* c : children) {
        if (c->z() >= 0)
            paintOrder(c, childClip, opacity, childFlickable, out);
    }
}

// Positioners and layouts place their items when the next frame is prepared;
// the check looks at the screen as that frame will show it, without running
// the event loop (which could take the page the caller holds away): sizes
// from the leaves up, then places from the top down.
// Texts are left alone: they lay themselves out when set, and a polish of a
// long one costs what its layout costs. So are list and path views with all
// they hold: a header or row laid out ahead of its view moves the view's
// origin behind its back (a home opened again came up scrolled past its
// shortcuts); a view lays out what it holds in its own frame.
inline void settle(QQuickItem* item, bool leavesFirst)
{
    if (!item->isVisible() || item->inherits("QQuickItemView") || item->inherits("QQuickPathView"))
        return;
    const bool text
        = item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput");
    if (!leavesFirst && !text)
        item->ensurePolished();
    for (QQuickItem* c : item->childItems())
        settle(c, leavesFirst);
    if (leavesFirst && !text)
        item->ensurePolished();
}

inline QString describe(const QQuickItem* item, const QRectF& box)
{
    QStringList path;
    for (const QQuickItem* p = item; p; p = p->parentItem()) {
        if (!p->objectName().isEmpty())
            path.prepend(p->objectName());
    }
    QString what = QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    const QString text = item->property("text").toString();
    if (!text.isEmpty())
        what += QStringLiteral(" \"%1\"").arg(text.left(60));
    return QStringLiteral("%1 [%2] at %3,%4 %5x%6")
        .arg(what, path.join(QLatin1Char('/')))
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

inline qreal luminance(const QColor& c)
{
    auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline QColor over(const QColor& top, qreal alpha, const QColor& below)
{
    return QColor::fromRgbF(float(top.redF() * alpha + below.redF() * (1 - alpha)),
                            float(top.greenF() * alpha + below.greenF() * (1 - alpha)),
                            float(top.blueF() * alpha + below.blueF() * (1 - alpha)));
}

// Items that paint a picture of their own: what a text on them looks like
// cannot be told from a colour.
inline bool paintsPicture(const QQuickItem* item)
{
    return isA(item, "QQuickImageBase") || isA(item, "QQuickShaderEffectSource") || isA(item, "QQuickShaderEffect")
        || isA(item, "QQuickPaintedItem") || isA(item, "QQuickCanvasItem") || isA(item, "QQuickShape")
        || isA(item, "QQuickVideoOutput") || isA(item, "QQuickWebEngineView") || isA(item, "QQuickFramebufferObject");
}

// The colour behind the point `at` where the item at `index` is painted, made
// of the rectangles painted before it; invalid when a picture lies behind.
inline QColor background(const std::vector<Painted>& painted, size_t index, const QPointF& at, const QColor& base)
{
    std::vector<std::pair<QColor, qreal>> layers; // from the top down
    for (size_t i = index; i-- > 0;) {
        const Painted& p = painted[i];
        if (!p.shown.contains(at))
            continue;
        if (paintsPicture(p.item) && p.box.width() * p.box.height() > 0)
            return {};
        if (!isA(p.item, "QQuickRectangle") || p.item->property("gradient").value<QObject*>())
            continue;
        const QColor fill = p.item->property("color").value<QColor>();
        const qreal alpha = fill.alphaF() * p.opacity;
        if (alpha <= 0.01)
            continue;
        layers.emplace_back(fill, alpha);
        if (alpha >= 0.99)
            break;
    }
    QColor colour = base;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        colour = over(layer->first, layer->second, colour);
    return colour;
}

inline bool tappable(const QQuickItem* item)
{
    // A MouseArea has an `enabled` of its own beside the item's.
    if (!item->isEnabled() || !item->property("enabled").toBool())
        return false;
    if (isA(item, "QQuickAbstractButton"))
        return true;
    if (isA(item, "QQuickScrollBar"))
        return item->property("interactive").toBool();
    return isA(item, "QQuickMouseArea") && item->property("acceptedButtons").toInt() != 0;
}

inline bool isAncestor(const QQuickItem* a, const QQuickItem* b)
{
    for (const QQuickItem* p = b->parentItem(); p; p = p->parentItem()) {
        if (p == a)
            return true;
    }
    return false;
}

// The rectangle a control must stay in: the part of the container that its
// nearest Flickable leaves it, in the directions that Flickable cannot move.
inline QRectF allowed(const Painted& p, const QRectF& container)
{
    QRectF room = container;
    if (QQuickItem* f = p.flickable) {
        const QRectF view = f->mapRectToScene(f->boundingRect());
        if (f->property("contentWidth").toReal() <= f->width() + 1)
            room.setLeft(qMax(room.left(), view.left())), room.setRight(qMin(room.right(), view.right()));
        else
            room.setLeft(-1e9), room.setRight(1e9);
        if (f->property("contentHeight").toReal() <= f->height() + 1)
            room.setTop(qMax(room.top(), view.top())), room.setBottom(qMin(room.bottom(), view.bottom()));
        else
            room.setTop(-1e9), room.setBottom(1e9);
    }
    return room;
}

inline bool excepted(const QString& kind, const QQuickItem* item)
{
    const auto& list = exceptions();
    return std::any_of(list.begin(), list.end(), [&](const Exception& e) {
        return kind == QLatin1String(e.kind) && item->objectName() == QLatin1String(e.objectName);
    });
}

} // namespace detail

// What is wrong below `root`, which is also the page or dialog its controls
// must stay inside. Texts against the window's colour where nothing lies
// behind them.
inline QStringList check(QQuickItem* root)
{
    using namespace detail;
    QStringList found;
    if (!root || !root->isVisible() || !root->window())
        return found;
    settle(root, true);
    settle(root, false);
    constexpr qreal slack = 1; // layout rounds to whole pixels
    const QRectF windowBox(QPointF(0, 0), QSizeF(root->window()->size()));
    std::vector<Painted> painted;
    qreal opacity = 1;
    for (QQuickItem* p = root->parentItem(); p; p = p->parentItem())
        opacity *= p->opacity();
    paintOrder(root, windowBox, opacity, nullptr, painted);
    const QRectF container = root->mapRectToScene(root->boundingRect());
    std::vector<const Painted*> taps;
    auto add = [&](const char* kind, const Painted& p, const QString& detail) {
        if (!excepted(QLatin1String(kind), p.item))
            found << QStringLiteral("%1: %2 (%3)").arg(QLatin1String(kind), describe(p.item, p.box), detail);
    };
    for (size_t i = 0; i < painted.size(); ++i) {
        const Painted& p = painted[i];
        if (p.shown.isEmpty())
            continue;
        QQuickItem* item = p.item;
        const bool isText = isA(item, "QQuickText") && !item->property("text").toString().trimmed().isEmpty();
        if (isText) {
            const qreal cw = item->property("contentWidth").toReal();
            const qreal ch = item->property("contentHeight").toReal();
            const char* cut = cw > item->width() + slack ? "text cut"
                : ch > item->height() + slack            ? "text too tall"
                                                         : nullptr;
            if (cut)
                add(cut, p,
                    QStringLiteral("content %1x%2 in %3x%4, %5, %6")
                        .arg(cw)
                        .arg(ch)
                        .arg(item->width())
                        .arg(item->height())
                        .arg(item->property("elide").toInt() == Qt::ElideNone ? "not elided" : "elided")
                        .arg(item->property("wrapMode").toInt() == 0 ? "not wrapped" : "wrapped"));
            // Texts of a disabled control are not meant to be read as content.
            const QColor colour = item->property("color").value<QColor>();
            const QColor behind = background(painted, i, p.shown.center(), root->window()->color());
            if (item->isEnabled() && behind.isValid() && colour.alphaF() > 0.01) {
                const QColor seen = over(colour, colour.alphaF() * p.opacity, behind);
                const qreal a = luminance(seen), b = luminance(behind);
                const qreal ratio = (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
                const QFont font = item->property("font").value<QFont>();
                const qreal px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
                const bool large = font.weight() >= QFont::Bold && px >= 14;
                const qreal needed = large ? 3.0 : 4.5;
                const auto& fixed = fixedColours();
                const bool given = std::any_of(fixed.begin(), fixed.end(), [&](const FixedColours& f) {
                    return colour.rgb() == f.text && behind.rgb() == f.behind;
                });
                if (ratio < needed && !given)
                    add("low contrast", p,
                        QStringLiteral("%1 on %2: %3:1, needs %4:1")
                            .arg(seen.name(), behind.name())
                            .arg(ratio, 0, 'f', 2)
                            .arg(needed));
            }
        }
        const bool control = isA(item, "QQuickControl") || tappable(item);
        if (control && item != root) {
            const QRectF room = allowed(p, container);
            if (p.box.left() < room.left() - slack || p.box.right() > room.right() + slack
                || p.box.top() < room.top() - slack || p.box.bottom() > room.bottom() + slack)
                add("control outside", p,
                    QStringLiteral("room %1,%2 %3x%4")
                        .arg(room.x())
                        .arg(room.y())
                        .arg(room.width())
                        .arg(room.height()));
        }
        if (tappable(item))
            taps.push_back(&p);
    }
    // Two tap targets side by side must not share pixels; one laid wholly
    // over another (a button on a card that opens on a tap) is a layering on
    // purpose, as is a target inside another. A scroll bar is never meant to
    // lie over a target: it takes the clicks on the target's edge.
    for (size_t i = 0; i < taps.size(); ++i) {
        for (size_t j = i + 1; j < taps.size(); ++j) {
            const Painted& a = *taps[i];
            const Painted& b = *taps[j];
            if (isAncestor(a.item, b.item) || isAncestor(b.item, a.item))
                continue;
            const QRectF both = a.shown & b.shown;
            if (both.width() <= slack || both.height() <= slack)
                continue;
            const bool bar = isA(a.item, "QQuickScrollBar") || isA(b.item, "QQuickScrollBar");
            if (!bar
                && (a.shown.contains(b.shown.adjusted(slack, slack, -slack, -slack))
                    || b.shown.contains(a.shown.adjusted(slack, slack, -slack, -slack))))
                continue;
            add("tap targets overlap", a, QStringLiteral("with %1").arg(describe(b.item, b.box)));
        }
    }
    return found;
}

} // namespace layoutcheck
