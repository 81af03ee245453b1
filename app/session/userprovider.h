#pragma once

#include "api/form.h"
#include "core/displaytext.h"
#include "kit/holders.h"
#include "session/authproviderbase.h"
#include "session/userres.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QTimer>
#include <optional>

// The signed-in user: sign-in, restoring at start, sign-out, the password-reset
// exchange and the one-time password resend countdown. Failures reach the user
// as messages; no operation hands one back to its caller.
class UserProvider : public AuthProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static UserProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<UserProvider>(); }

private:
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString mobile READ mobile NOTIFY changed)
    Q_PROPERTY(AppRole::Value role READ role NOTIFY changed)
    Q_PROPERTY(int resendSecondsLeft READ resendSecondsLeft NOTIFY changed)
    Q_PROPERTY(bool canResend READ canResend NOTIFY changed)
public:
    explicit UserProvider(Session* session, QObject* parent = nullptr);

    const std::optional<UserRes>& currentUser() const { return m_currentUser; }
    bool signedIn() const { return m_currentUser.has_value(); }
    // As the screens show them: the service's words, shown, not obeyed.
    QString userName() const { return m_currentUser ? displaytext::shown(m_currentUser->name) : QString(); }
    QString mobile() const { return m_currentUser ? displaytext::shown(m_currentUser->mobile) : QString(); }
    QString token() const { return session()->token(); }
    AppRole::Value role() const { return UserRes::role(m_currentUser); }
    int resendSecondsLeft() const { return m_resendSecondsLeft; }
    bool canResend() const { return m_canResend; }

    // The exchanges with the service; the calling screen builds the form.
    QCoro::Task<> login(Form form);
    QCoro::Task<> forgotPassword(Form form, QString mobile, bool navigate = true);
    QCoro::Task<> verifyOTP(Form form, QString mobile);
    QCoro::Task<> changePassword(Form form);

    // Restores the stored user; true when one was restored. Only a student or a
    // teacher is restored: any other record is a user who may not sign in. It
    // may wait, briefly, for the desktop's secret store to hand over the token.
    QCoro::Task<bool> checkForUser();
    // The splash's end: restores the stored user and replaces the splash by the
    // dashboard, or by the login screen when nobody was restored.
    Q_INVOKABLE void openStartPage() { openStartPageTask(); }
    QCoro::Task<> openStartPageTask();
    void setUser(const UserRes& user);
    Q_INVOKABLE void clearUser();
    // Asks first; "Ok" ends the session.
    Q_INVOKABLE void logout();

    // (Re)starts the resend countdown from 20; one timer at most, however often
    // it is called.
    Q_INVOKABLE void timerStart();
    // Tests run the countdown faster than one tick a second.
    void setTickInterval(int ms) { m_resendTimer.setInterval(ms); }

private:
    void tick();

    std::optional<UserRes> m_currentUser;
    int m_resendSecondsLeft = 20;
    bool m_canResend = false;
    QTimer m_resendTimer;
};
