/*
 * Turns requests from C++ and QML into signals for the window to carry out, and keeps the state
 * behind them. Named routes are resolved to a screen and properties and then share goScreen with
 * the direct moves; pops join them at emitMove. Until attach() is called moves wait in a list, and
 * afterwards they are emitted at once. A dialog's action is stored under an id until dialogClosed
 * or dismissAll removes it.
 */
#include "kit/navigator.h"

#include "kit/debuginfo.h"
#include "kit/routes.h"

#include <QJSEngine>
#include <utility>

Navigator* Navigator::instance()
{
    static auto* navigator = new Navigator();
    return navigator;
}

Navigator* Navigator::create(QQmlEngine*, QJSEngine*)
{
    // The engine would otherwise own what create() returns and delete it, while instance() goes on
    // handing out the same pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void Navigator::go(Operation operation, const QString& name, const QVariant& argument)
{
    // A JavaScript object or number from QML arrives wrapped as a QJSValue; the
    // route table reads plain values and maps.
    const QVariant plain
        = argument.metaType() == QMetaType::fromType<QJSValue>() ? argument.value<QJSValue>().toVariant() : argument;
    const Routes::Target target = Routes::resolve(name, plain);
    goScreen(operation, target.screen, target.properties);
}

void Navigator::goScreen(Operation operation, const QString& screen, const QVariantMap& properties)
{
    emitMove({operation, Routes::instance()->screenUrl(screen), properties});
}

void Navigator::emitMove(const Move& move)
{
    if (!m_attached) {
        m_pending.append(move);
        return;
    }
    emit navigate(move.operation, move.screen, move.properties);
}

void Navigator::attach()
{
    // The flag is set first, or emitMove would put each waiting move back in the list. Taking the
    // list out by exchange leaves m_pending empty, so a second attach() repeats nothing.
    m_attached = true;
    const QList<Move> pending = std::exchange(m_pending, {});
    for (const Move& move : pending)
        emitMove(move);
}

void Navigator::pushNamed(const QString& name, const QVariant& argument)
{
    go(Push, name, argument);
}

void Navigator::replaceNamed(const QString& name, const QVariant& argument)
{
    go(Replace, name, argument);
}

void Navigator::popAndPushNamed(const QString& name, const QVariant& argument)
{
    go(PopAndPush, name, argument);
}

void Navigator::removeAllAndPushNamed(const QString& name, const QVariant& argument)
{
    go(ClearAndPush, name, argument);
}

void Navigator::push(const QString& screen, const QVariantMap& properties)
{
    goScreen(Push, screen, properties);
}

void Navigator::replace(const QString& screen, const QVariantMap& properties)
{
    goScreen(Replace, screen, properties);
}

void Navigator::pushRoute(const QVariantMap& route)
{
    // A route without a transition, or with one other than "slideUp", is an ordinary push.
    goScreen(route.value(QStringLiteral("transition")) == QLatin1String("slideUp") ? PushSlideUp : Push,
             route.value(QStringLiteral("screen")).toString(), route.value(QStringLiteral("properties")).toMap());
}

void Navigator::pop()
{
    emitMove({Pop, {}, {}});
}

void Navigator::popToFirst()
{
    emitMove({PopToFirst, {}, {}});
}

void Navigator::showGlobalProgressDialog()
{
    // Overlapping work is counted: two opens and one close leave 1, so the overlay is still
    // wanted.
    ++m_progressCount;
    emit progressChanged();
}

void Navigator::closeGlobalProgressDialog()
{
    // A close without an open has nothing to close; it never touches the pages.
    if (m_progressCount == 0)
        return;
    --m_progressCount;
    emit progressChanged();
}

void Navigator::showErrorMessage(const QString& message, int duration, SnackbarType::Value type)
{
    MessageBar::Action action;
    // Other messages keep an empty action, which the bar treats as having none.
    if (DebugInfo::offeredWith(message, type))
        action = {DebugInfo::label(), [] { DebugInfo::instance()->copyDebugInfo(); }};
    m_messageBar.show(message, duration, type, std::move(action));
}

int Navigator::openDialog(const QString& kind, const QVariantMap& properties, std::function<void()> action)
{
    const int id = m_nextDialogId++;
    // Stored before the signal goes out, so a handler that runs or closes the dialog at once finds
    // its entry. Ids count up from 1 and are not handed out again when a dialog closes.
    m_dialogActions.insert(id, std::move(action));
    emit dialogRequested(id, kind, properties);
    return id;
}

void Navigator::showConfirmAlertDialog(const QString& question, std::function<void()> action, const QString& title)
{
    openDialog(QStringLiteral("ConfirmAlertDialog"),
               {{QStringLiteral("question"), question}, {QStringLiteral("title"), title}}, std::move(action));
}

void Navigator::showConfirmAlertDialog(const QString& question, const QJSValue& action, const QString& title)
{
    showConfirmAlertDialog(
        question,
        [action]() mutable {
            // A value that is not a function still opens the dialog; its button then runs nothing.
            if (action.isCallable())
                action.call();
        },
        title);
}

void Navigator::showAppUpdateDialog(std::function<void()> action)
{
    openDialog(QStringLiteral("AppUpdateDialog"), {}, std::move(action));
}

void Navigator::showAppUpdateDialog(const QJSValue& action)
{
    showAppUpdateDialog([action]() mutable {
        if (action.isCallable())
            action.call();
    });
}

void Navigator::showPlatformBottomSheet(QQmlComponent* content)
{
    emit bottomSheetRequested(content);
}

void Navigator::closeTopSheet()
{
    emit closeTopSheetRequested();
}

void Navigator::runDialogAction(int id)
{
    // Copied first: the action may close its own dialog.
    const std::function<void()> action = m_dialogActions.value(id);
    // An unknown or closed id gives an empty function and is ignored. Running an action leaves its
    // entry in place, so dialogClosed must still follow.
    if (action)
        action();
}

void Navigator::dismissAll()
{
    // Cleared before the signal, so a view that answers it by running its action finds nothing to
    // run.
    m_dialogActions.clear();
    emit dismissAllRequested();
}

void Navigator::dialogClosed(int id)
{
    m_dialogActions.remove(id);
}

void Navigator::setDepth(int depth)
{
    // Setting the same depth again emits nothing.
    if (depth == m_depth)
        return;
    m_depth = depth;
    emit depthChanged();
}
