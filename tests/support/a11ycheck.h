#pragma once
// What a screen reader cannot name: the actionable items of a window (mouse
// areas and tap handlers that take taps, buttons) that have no accessible name.
//   QVERIFY2(a11ycheck::unnamed(window->contentItem()).isEmpty(), ...)
// A mouse area or tap handler counts as named when the item it fills (its
// parent) is, as a drawn card names itself and not its area. A tap handler on
// a page is the page's background (it only hides the keyboard) and is left out.
#include <QAccessible>
#include <QQuickItem>
#include <QStringList>

namespace a11ycheck {

inline QString accessibleName(QObject* object)
{
    QAccessibleInterface* face = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
    // A control names itself by its text while a screen reader runs from the
    // start; turned on later, Qt gives it no name from the text, so read it here.
    if (name.isEmpty() && object && object->inherits("QQuickAbstractButton"))
        name = object->property("text").toString().trimmed();
    return name;
}

inline QString describe(QQuickItem* item)
{
    const QPointF at = item->mapToScene(QPointF());
    QStringList path;
    for (QQuickItem* p = item; p && path.size() < 4; p = p->parentItem()) {
        if (!p->objectName().isEmpty())
            path.prepend(p->objectName());
    }
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(item->metaObject()->className()), path.join('/'))
        .arg(at.x())
        .arg(at.y());
}

inline bool takesTaps(QQuickItem* item)
{
    if (!item->isEnabled())
        return false;
    if (item->inherits("QQuickAbstractButton"))
        return true;
    if (item->inherits("QQuickMouseArea"))
        return item->property("acceptedButtons").toInt() != Qt::NoButton;
    return false;
}

inline bool hasTapHandler(QQuickItem* item)
{
    // A page's own handler sits on its content item.
    if (item->inherits("QQuickPage") || (item->parentItem() && item->parentItem()->inherits("QQuickPage")))
        return false;
    for (QObject* child : item->children()) {
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
            return true;
    }
    return false;
}

inline void collect(QQuickItem* item, QStringList& faults)
{
    // A hidden item hides what it holds; an empty one may still hold shown
    // children, but is not itself seen.
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    const bool shown = item->width() > 0 && item->height() > 0;
    const bool button = item->inherits("QQuickAbstractButton");
    if (shown && (takesTaps(item) || hasTapHandler(item))) {
        const bool named = !accessibleName(item).isEmpty()
            || (!button && item->parentItem() && !accessibleName(item->parentItem()).isEmpty());
        if (!named)
            faults << describe(item);
    }
    for (QQuickItem* child : item->childItems())
        collect(child, faults);
}

// Every shown actionable item below `root` without an accessible name, each as
// its class, the object names above it and its place in the window.
inline QStringList unnamed(QQuickItem* root)
{
    // The controls give themselves their roles once accessibility is on.
    QAccessible::setActive(true);
    QStringList faults;
    if (root)
        collect(root, faults);
    return faults;
}

} // namespace a11ycheck
