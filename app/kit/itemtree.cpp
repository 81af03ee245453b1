/*
 * Finds items by object name with one recursive walk, parents before their children; the two
 * public functions differ in how many matches they ask for.
 */
#include "kit/itemtree.h"

#include <QQuickItem>
#include <limits>

namespace itemtree {
namespace {

void collect(QQuickItem* item, const QString& name, bool visibleOnly, qsizetype wanted, QList<QQuickItem*>& out)
{
    // A hidden item ends its whole branch. With wanted at 1, every call after the first match
    // returns here at once.
    if (!item || out.size() >= wanted || (visibleOnly && !item->isVisible()))
        return;
    if (item->objectName() == name)
        out << item;
    for (QQuickItem* child : item->childItems())
        collect(child, name, visibleOnly, wanted, out);
}

} // namespace

QList<QQuickItem*> named(QQuickItem* root, const QString& name, bool visibleOnly)
{
    QList<QQuickItem*> out;
    collect(root, name, visibleOnly, std::numeric_limits<qsizetype>::max(), out);
    return out;
}

QQuickItem* firstNamed(QQuickItem* root, const QString& name, bool visibleOnly)
{
    QList<QQuickItem*> out;
    collect(root, name, visibleOnly, 1, out);
    // value(0) gives null when the list is empty.
    return out.value(0);
}

} // namespace itemtree
