/*
 * Passes calls from QML on to the C++ functions that do the work: textutils, validations,
 * urllauncher and WindowKeys. Choosing a filter by its name, releasing the focused field and
 * building a route map are done here. The object has no fields, so no call depends on an earlier
 * one.
 */
#include "kit/utils.h"

#include "kit/navigator.h"
#include "kit/textutils.h"
#include "kit/validations.h"
#include "kit/windowkeys.h"
#include "platform/urllauncher.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>

Utils* Utils::create(QQmlEngine*, QJSEngine*)
{
    static auto* utils = new Utils();
    // The static pointer outlives any one engine; if an engine owned the object and deleted it,
    // the next create() would return a dangling pointer.
    QJSEngine::setObjectOwnership(utils, QJSEngine::CppOwnership);
    return utils;
}

bool Utils::isEmpty(const QString& text)
{
    return textutils::isEmpty(text);
}

QString Utils::capitalize(const QString& text)
{
    return textutils::capitalize(text);
}

QString Utils::formatDuration(qint64 milliseconds)
{
    return textutils::formatDuration(std::chrono::milliseconds(milliseconds));
}

QString Utils::applyFilter(const QString& filter, const QString& text)
{
    if (filter == QLatin1String("mobilrNumberAllow"))
        return validations::apply(validations::Filter::mobilrNumberAllow, text);
    if (filter == QLatin1String("dotSpecialSymbolsallow"))
        return validations::apply(validations::Filter::dotSpecialSymbolsallow, text);
    // A name that matches neither filter exactly, case included, leaves the text unchanged.
    return text;
}

bool Utils::openUrl(const QString& address)
{
    const urllauncher::Result result = urllauncher::openUrl(address);
    // Only an empty address is reported here; any other failure shows just as false.
    if (result == urllauncher::Result::Empty)
        Navigator::instance()->showErrorMessage(QStringLiteral("Exception: Could not launch."));
    return result == urllauncher::Result::Opened;
}

void Utils::closeKeyboard()
{
    QGuiApplication::inputMethod()->hide();
    // With no focused window, or one that is not a Qt Quick window, the cast gives null and only
    // the keyboard is hidden.
    if (auto* window = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) {
        if (QQuickItem* focused = window->activeFocusItem(); focused && focused != window->contentItem()) {
            // Given up for good: a dialog that closes later gives the focus
            // back to the item that last held it, and a field must not take
            // the keys again without a tap.
            focused->setFocus(false);
            window->contentItem()->forceActiveFocus();
        }
    }
}

void Utils::enterFullScreen(QWindow* window)
{
    WindowKeys::enterFullScreen(window);
}

void Utils::leaveFullScreen(QWindow* window)
{
    WindowKeys::leaveFullScreen(window);
}

QVariantMap Utils::createRoute(const QString& screen, const QVariantMap& properties)
{
    // The caller's properties stay nested under their own key, so they cannot overwrite the screen
    // or the transition.
    return {{QStringLiteral("screen"), screen},
            {QStringLiteral("properties"), properties},
            {QStringLiteral("transition"), QStringLiteral("slideUp")}};
}
