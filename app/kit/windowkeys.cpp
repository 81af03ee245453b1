#include "kit/windowkeys.h"

#include "kit/itemtree.h"
#include "kit/navigator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace {

// Popup.CloseOnEscape: a popup without it (a dialog that must be answered)
// takes "back" and stays.
constexpr int closeOnEscape = 0x10;

// The back arrows of the pages: the app bar's, and the one drawn over a
// live class's player.
const char* const backArrows[] = {"appBarBack", "playerBack"};

// The item that a popup draws into the overlay: its content item's parent.
QQuickItem* popupItem(QObject* popup)
{
    auto* content = popup->property("contentItem").value<QQuickItem*>();
    return content ? content->parentItem() : nullptr;
}

bool closing(QObject* popup)
{
    // A popup on its way out stays visible through its exit transition.
    QObject* exit = popup->property("exit").value<QObject*>();
    return !popup->property("opened").toBool() && exit && exit->property("running").toBool();
}

bool inside(QQuickItem* item, QQuickItem* ancestor)
{
    for (QQuickItem* p = item; p; p = p->parentItem()) {
        if (p == ancestor)
            return true;
    }
    return false;
}

QQuickItem* overlayOf(QQuickWindow* window)
{
    const QList<QQuickItem*> children = window->contentItem()->childItems();
    const auto at = std::find_if(children.begin(), children.end(),
                                 [](QQuickItem* child) { return child->inherits("QQuickOverlay"); });
    return at == children.end() ? nullptr : *at;
}

bool editable(QObject* focus)
{
    return focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"))
        && !focus->property("readOnly").toBool();
}

} // namespace

WindowKeys::WindowKeys(QObject* parent) : QObject(parent)
{}

void WindowKeys::setStack(QQuickItem* stack)
{
    if (m_stack == stack)
        return;
    if (m_stack)
        disconnect(m_stack, nullptr, this, nullptr);
    m_stack = stack;
    if (m_stack)
        connect(m_stack, &QQuickItem::windowChanged, this, &WindowKeys::watchWindow);
    watchWindow();
    emit stackChanged();
}

void WindowKeys::watchWindow()
{
    QQuickWindow* window = m_stack ? m_stack->window() : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

QObject* WindowKeys::topPopup(QQuickWindow* window)
{
    QQuickItem* overlay = window ? overlayOf(window) : nullptr;
    if (!overlay)
        return nullptr;
    // In the order the overlay paints them: by z, then as they were added.
    QList<QQuickItem*> children = overlay->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto at = children.crbegin(); at != children.crend(); ++at) {
        QObject* owner = (*at)->parent();
        if (!(*at)->isVisible() || !owner || !owner->inherits("QQuickPopup") || popupItem(owner) != *at)
            continue;
        // A tooltip shows while the pointer rests on a button: it takes no
        // keys, and the field being typed in keeps them.
        if (owner->inherits("QQuickToolTip"))
            continue;
        // A drawer that stays open beside the page is part of the page.
        const QVariant interactive = owner->property("interactive");
        if ((interactive.isValid() && !interactive.toBool()) || closing(owner))
            continue;
        return owner;
    }
    return nullptr;
}

bool WindowKeys::isBackKey(const QKeyEvent& key, QObject* focus)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return mods == Qt::NoModifier;
    case Qt::Key_Left:
        return mods == Qt::AltModifier;
    case Qt::Key_Backspace:
        return mods == Qt::NoModifier && !editable(focus);
    default:
        return false;
    }
}

bool WindowKeys::back()
{
    if (!m_window || Navigator::instance()->progressCount() > 0)
        return false;
    if (QObject* popup = topPopup(m_window)) {
        if (popup->property("closePolicy").toInt() & closeOnEscape) {
            // A dialog is rejected, as its own Escape does; other popups close.
            if (popup->metaObject()->indexOfMethod("reject()") >= 0)
                QMetaObject::invokeMethod(popup, "reject");
            else
                QMetaObject::invokeMethod(popup, "close");
        }
        return true;
    }
    auto* page = m_stack ? m_stack->property("currentItem").value<QQuickItem*>() : nullptr;
    if (!page)
        return false;
    for (const char* name : backArrows) {
        QQuickItem* arrow = itemtree::firstNamed(page, QString::fromLatin1(name));
        if (arrow && arrow->isEnabled()) {
            // As a click on it: the arrow's own handler decides what leaving means.
            QMetaObject::invokeMethod(arrow, "clicked");
            return true;
        }
    }
    return false;
}

void WindowKeys::enterFullScreen(QWindow* window)
{
    if (!window || (window->windowStates() & Qt::WindowFullScreen))
        return;
    window->setProperty("qorWasMaximised", bool(window->windowStates() & Qt::WindowMaximized));
    window->setProperty("qorWindowedGeometry", window->geometry());
    window->showFullScreen();
}

void WindowKeys::leaveFullScreen(QWindow* window)
{
    if (!window || !(window->windowStates() & Qt::WindowFullScreen))
        return;
    if (window->property("qorWasMaximised").toBool()) {
        window->showMaximized();
        return;
    }
    window->showNormal();
    const QRect geometry = window->property("qorWindowedGeometry").toRect();
    if (geometry.isValid())
        window->setGeometry(geometry);
}

void WindowKeys::toggleFullScreen(QWindow* window)
{
    if (window && (window->windowStates() & Qt::WindowFullScreen))
        leaveFullScreen(window);
    else
        enterFullScreen(window);
}

void WindowKeys::focusTop()
{
    QQuickItem* focus = m_window->activeFocusItem();
    if (QObject* popup = topPopup(m_window)) {
        if (!inside(focus, popupItem(popup)))
            QMetaObject::invokeMethod(popup, "forceActiveFocus");
        return;
    }
    auto* page = m_stack ? m_stack->property("currentItem").value<QQuickItem*>() : nullptr;
    if (!page || inside(focus, page))
        return;
    // A layout chooser is a loader: the page is the variant it shows.
    QQuickItem* target = page;
    while (auto* shown = target->property("item").value<QQuickItem*>())
        target = shown;
    target->forceActiveFocus();
}

bool WindowKeys::keyPressed(QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Q && mods == Qt::ControlModifier) {
        m_window->close();
        return true;
    }
    if (key->key() == Qt::Key_F11 && mods == Qt::NoModifier) {
        toggleFullScreen(m_window);
        return true;
    }
    // The progress dialog holds the keyboard while it shows.
    if (Navigator::instance()->progressCount() > 0)
        return false;
    // While a popup is open the keys are its own: a text field under it
    // does not hold them.
    QQuickItem* focus = m_window->activeFocusItem();
    QObject* popup = topPopup(m_window);
    if (popup && !inside(focus, popupItem(popup)))
        focus = nullptr;
    if (isBackKey(*key, focus)) {
        back();
        return true;
    }
    focusTop();
    return false;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::BackButton) {
            back();
            return true;
        }
        return false;
    default:
        return false;
    }
}
