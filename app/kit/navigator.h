#pragma once

#include "core/enums.h"
#include "kit/messagebar.h"

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include <QQmlComponent>
class QQmlEngine;
class QJSEngine;

// The global navigator. Code without a screen at hand (the request layer, the
// holders, the dialogs) asks it for a move; Main.qml carries the move out on its
// one StackView and draws the overlays (progress, dialogs, message bar).
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int progressCount READ progressCount NOTIFY progressChanged)
    Q_PROPERTY(int depth READ depth WRITE setDepth NOTIFY depthChanged)
    Q_PROPERTY(MessageBar* messageBar READ messageBar CONSTANT)
public:
    enum Operation { Push, PushSlideUp, Replace, ClearAndPush, PopAndPush, Pop, PopToFirst };
    Q_ENUM(Operation)

    static Navigator* instance();
    static Navigator* create(QQmlEngine*, QJSEngine*);

    // Moves by route name (the static table, then the generator).
    Q_INVOKABLE void pushNamed(const QString& name, const QVariant& argument = {});
    Q_INVOKABLE void replaceNamed(const QString& name, const QVariant& argument = {});
    Q_INVOKABLE void popAndPushNamed(const QString& name, const QVariant& argument = {});
    Q_INVOKABLE void removeAllAndPushNamed(const QString& name, const QVariant& argument = {});
    // Moves to a screen by component name.
    Q_INVOKABLE void push(const QString& screen, const QVariantMap& properties = {});
    Q_INVOKABLE void replace(const QString& screen, const QVariantMap& properties = {});
    // A route made by Utils.createRoute (slides in from the bottom edge).
    Q_INVOKABLE void pushRoute(const QVariantMap& route);
    Q_INVOKABLE void pop();
    Q_INVOKABLE void popToFirst();

    // The progress overlay is counted: a close never removes a page, and matched
    // opens and closes leave the pages as they were however they overlap.
    Q_INVOKABLE void showGlobalProgressDialog();
    Q_INVOKABLE void closeGlobalProgressDialog();
    int progressCount() const { return m_progressCount; }

    Q_INVOKABLE void showErrorMessage(const QString& message = {}, int duration = 2,
                                      SnackbarType::Value type = SnackbarType::error);
    MessageBar* messageBar() { return &m_messageBar; }

    // Dialogs; the action runs when the dialog's action button is pressed.
    void showConfirmAlertDialog(const QString& question, std::function<void()> action,
                                const QString& title = QStringLiteral("Confirm"));
    Q_INVOKABLE void showConfirmAlertDialog(const QString& question, const QJSValue& action,
                                            const QString& title = QStringLiteral("Confirm"));
    void showAppUpdateDialog(std::function<void()> action);
    Q_INVOKABLE void showAppUpdateDialog(const QJSValue& action);
    Q_INVOKABLE void showPlatformBottomSheet(QQmlComponent* content);
    // Closes the bottom sheet opened last, if one is open.
    Q_INVOKABLE void closeTopSheet();
    int openDialog(const QString& kind, const QVariantMap& properties, std::function<void()> action);
    // Called by the dialog views.
    Q_INVOKABLE void runDialogAction(int id);
    Q_INVOKABLE void dialogClosed(int id);
    int openDialogs() const { return int(m_dialogActions.size()); }
    bool isDialogOpen(int id) const { return m_dialogActions.contains(id); }
    // Closes every open dialog and bottom sheet; their actions no longer run.
    void dismissAll();

    // Called by the page stack once it exists; moves asked for earlier (while
    // the splash was the only thing on screen) are carried out then, in order.
    Q_INVOKABLE void attach();

    int depth() const { return m_depth; }
    void setDepth(int depth);

signals:
    void navigate(Navigator::Operation operation, const QString& screen, const QVariantMap& properties);
    void dialogRequested(int id, const QString& kind, const QVariantMap& properties);
    void bottomSheetRequested(QQmlComponent* content);
    void closeTopSheetRequested();
    void dismissAllRequested();
    void progressChanged();
    void depthChanged();

private:
    // Created only through instance(): QML must use the same object.
    Navigator() = default;
    void go(Operation operation, const QString& name, const QVariant& argument);
    void goScreen(Operation operation, const QString& screen, const QVariantMap& properties);

    struct Move
    {
        Operation operation;
        QString screen;
        QVariantMap properties;
    };
    void emitMove(const Move& move);

    bool m_attached = false;
    QList<Move> m_pending;
    int m_progressCount = 0;
    int m_depth = 0;
    int m_nextDialogId = 1;
    QHash<int, std::function<void()>> m_dialogActions;
    MessageBar m_messageBar;
};
