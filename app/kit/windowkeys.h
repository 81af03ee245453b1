#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;
class QKeyEvent;

// The window's own keys, in one place, so that every page and every popup
// behaves alike: "back" (Escape, Alt+Left, Backspace outside a text field, the
// mouse's back button) closes what is open on top, else does what the page's
// back arrow does; Ctrl+Q closes the window; F11 toggles full screen. It also
// hands the keyboard to what is on top before a key is delivered: the popup
// that is open, else the current page, so that a page's keys work from its
// first frame and after any popup closed, and never reach a page under a
// popup.
class WindowKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The page stack: its `currentItem` is the page that "back" leaves.
    Q_PROPERTY(QQuickItem* stack READ stack WRITE setStack NOTIFY stackChanged)
public:
    explicit WindowKeys(QObject* parent = nullptr);

    QQuickItem* stack() const { return m_stack; }
    void setStack(QQuickItem* stack);

    // What "back" does now; true when something took it.
    Q_INVOKABLE bool back();

    // The window manager's full screen, and back to the window as it was
    // before (maximised, or its size and place). Every full screen of the
    // program goes through these, so that each leaves to the same state.
    Q_INVOKABLE static void enterFullScreen(QWindow* window);
    Q_INVOKABLE static void leaveFullScreen(QWindow* window);
    Q_INVOKABLE static void toggleFullScreen(QWindow* window);

    // The open popup drawn on top of the window, or null.
    static QObject* topPopup(QQuickWindow* window);
    // Whether the key means "back" with `focus` holding the keyboard.
    static bool isBackKey(const QKeyEvent& key, QObject* focus);

signals:
    void stackChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    bool keyPressed(QKeyEvent* key);
    void focusTop();

    QPointer<QQuickItem> m_stack;
    QPointer<QQuickWindow> m_window;
};
