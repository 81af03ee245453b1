#pragma once
// Drives the program's real window in a test: finds the page on top of the
// page stack and its visible items by object name, and clicks and types the
// way a user does.
//   WindowDriver w;                       // after appMain() has made the window
//   QVERIFY(w.attach(engine));
//   w.click(w.onPage("loginButton"));
#include "kit/itemtree.h"
#include "support/layoutcheck.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

namespace windowdriver {

// A window made of `body` inside an ApplicationWindow of 1280 x 720 that
// imports the program's types; waits until it is exposed. Null (with the
// errors logged) when the QML does not load.
inline QQuickWindow* loadWindow(QQmlEngine& engine, const QString& body)
{
    QQmlComponent component(&engine);
    component.setData(("import QtQuick\nimport QtQuick.Controls\nimport Qor\n"
                       "ApplicationWindow { width: 1280; height: 720; visible: true\n"
                       + body + "\n}")
                          .toUtf8(),
                      QUrl());
    QObject* object = component.create();
    if (!object)
        qWarning() << component.errorString();
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (window && !QTest::qWaitForWindowExposed(window))
        qWarning() << "the test window was never exposed";
    return window;
}

} // namespace windowdriver

struct WindowDriver
{
    QQuickWindow* window = nullptr;
    QQuickItem* stack = nullptr;
    // Script errors QML only warns about at run time (a call to an operation
    // that does not exist, a name that does not resolve): a test fails on them
    // through verifyNoScriptErrors().
    QStringList scriptErrors;

    // The window and its page stack, once the shell has loaded.
    bool attach(QQmlApplicationEngine& engine)
    {
        QObject::connect(&engine, &QQmlEngine::warnings, &engine, [this](const QList<QQmlError>& warnings) {
            static const QRegularExpression error(QStringLiteral("TypeError|ReferenceError"));
            for (const QQmlError& warning : warnings) {
                if (error.match(warning.description()).hasMatch())
                    scriptErrors << warning.toString();
            }
        });
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        if (!window)
            return false;
        window->show();
        return QTest::qWaitFor([this] { return (stack = window->findChild<QQuickItem*>("pageStack")) != nullptr; },
                               15000);
    }

    void verifyNoScriptErrors() const { QVERIFY2(scriptErrors.isEmpty(), qPrintable(scriptErrors.join('\n'))); }

    QQuickItem* current() const { return stack->property("currentItem").value<QQuickItem*>(); }
    QQuickItem* onPage(const QString& name) const { return itemtree::firstNamed(current(), name); }
    QQuickItem* anywhere(const QString& name) const { return itemtree::firstNamed(window->contentItem(), name); }
    // The name of the page on top; a chooser shows its variant, which names it.
    QString page() const
    {
        QQuickItem* item = current();
        if (item && item->property("item").isValid())
            item = item->property("item").value<QQuickItem*>();
        return item ? item->objectName() : QString();
    }

    // The layer above the pages that holds dialogs, sheets and drawers.
    QQuickItem* overlay() const
    {
        for (QQuickItem* child : window->contentItem()->childItems()) {
            if (child->inherits("QQuickOverlay"))
                return child;
        }
        return nullptr;
    }
    // The popup (dialog, sheet, drawer) that holds `item`, or null for an item
    // on a page.
    QObject* popupOf(QQuickItem* item) const
    {
        QQuickItem* layer = overlay();
        for (QQuickItem* p = item; p && layer; p = p->parentItem()) {
            if (p->parentItem() == layer)
                return p->parent(); // a popup's item is owned by the popup
        }
        return nullptr;
    }
    // What is shown in the layer above the pages: each as its class, its
    // popup's class and object name, so that a wait that fails says what
    // stayed open.
    QStringList shownPopups() const
    {
        QStringList shown;
        QQuickItem* layer = overlay();
        const QList<QQuickItem*> children = layer ? layer->childItems() : QList<QQuickItem*>{};
        for (QQuickItem* c : children) {
            QObject* owner = c->parent();
            // A tooltip takes no clicks: the pointer resting on a button shows one.
            if (!c->isVisible() || (owner && owner->inherits("QQuickToolTip")))
                continue;
            shown << QStringLiteral("%1 of %2 \"%3\" (opacity %4)")
                         .arg(QString::fromLatin1(c->metaObject()->className()),
                              owner ? QString::fromLatin1(owner->metaObject()->className()) : QStringLiteral("none"),
                              owner ? owner->objectName() : QString())
                         .arg(c->opacity());
        }
        return shown;
    }
    bool popupShown() const { return !shownPopups().isEmpty(); }

    // Clicks where a user would, when a user could: once the pages rest, the
    // progress dialog is gone and no dialog is open or still fading out over
    // the page (it takes the click); a click inside a dialog or drawer waits
    // until it has fully opened.
    void click(QQuickItem* item) const
    {
        QVERIFY(item);
        QTRY_VERIFY(!stack->property("busy").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!anywhere("progressOverlay"), 15000);
        if (QObject* popup = popupOf(item))
            QTRY_VERIFY(popup->property("opened").toBool());
        else
            QTRY_VERIFY2_WITH_TIMEOUT(!popupShown(), qPrintable(shownPopups().join(QStringLiteral("; "))), 15000);
        verifyLayout();
        QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(item->boundingRect().center()).toPoint());
    }
    // Every screen a walk reaches is looked over before the user acts on it:
    // the page on top and each open dialog, sheet or drawer (see layoutcheck.h).
    void verifyLayout() const
    {
        QStringList found = layoutcheck::check(current());
        if (QQuickItem* layer = overlay()) {
            for (QQuickItem* c : layer->childItems()) {
                // A tooltip comes and goes with the resting pointer, fading
                // its colours in: it is not a screen the user acts on.
                QObject* owner = c->parent();
                if (c->inherits("QQuickPopupItem") && !(owner && owner->inherits("QQuickToolTip")))
                    found += layoutcheck::check(c);
            }
        }
        QVERIFY2(found.isEmpty(),
                 qPrintable(QStringLiteral("on %1 at %2 wide:\n").arg(page()).arg(window->width())
                            + found.join(QLatin1Char('\n'))));
    }
    void type(QQuickItem* field, const QString& text) const
    {
        QVERIFY(field);
        field->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
    // Pulls `item` down from just below its top edge well past the distance
    // that reloads a page, and lets go, as a user reloads it.
    void pull(QQuickItem* item) const
    {
        QVERIFY(item);
        QTRY_VERIFY(!stack->property("busy").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!anywhere("progressOverlay"), 15000);
        const QPoint from = item->mapToScene(QPointF(item->width() / 2, 12)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 12; ++step) {
            QTest::qWait(16);
            QTest::mouseMove(window, from + QPoint(0, step * 25));
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 300));
    }
    // The first shown item named `name` below `root` whose `property` (by
    // default its label) holds `value`.
    static QQuickItem* labelled(QQuickItem* root, const QString& name, const QString& value,
                                const char* property = "label")
    {
        for (QQuickItem* item : itemtree::named(root, name)) {
            if (item->property(property).toString() == value)
                return item;
        }
        return nullptr;
    }
    // Signs in as a user would on the login page: types the number and the
    // password and presses the button; true once `home` is the page.
    bool signIn(const QString& loginPage, const QString& mobile, const QString& password, const QString& home) const
    {
        if (!QTest::qWaitFor([&] { return page() == loginPage; }, 15000))
            return false;
        type(onPage(QStringLiteral("mobileField")), mobile);
        type(onPage(QStringLiteral("passwordField")), password);
        click(onPage(QStringLiteral("loginButton")));
        return QTest::qWaitFor([&] { return page() == home; }, 10000);
    }
    // With QOR_TEST_SHOTS set to a folder, the window as it is now, as NAME-WIDTH.png.
    void shot(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("QOR_TEST_SHOTS");
        if (!folder.isEmpty())
            window->grabWindow().save(QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(window->width()));
    }
};
