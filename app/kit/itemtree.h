#pragma once

#include <QList>
#include <QString>

class QQuickItem;

// Finding items of the screens by object name, for code that drives the window
// from outside it (the screenshot aids, the tests).
namespace itemtree {

// Every item named `name` in the tree below `root` (root included), in tree
// order. With `visibleOnly`, only items on screen: an item inside a hidden one
// is not.
QList<QQuickItem*> named(QQuickItem* root, const QString& name, bool visibleOnly = true);

// The first of them, or null.
QQuickItem* firstNamed(QQuickItem* root, const QString& name, bool visibleOnly = true);

} // namespace itemtree
