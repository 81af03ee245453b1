#pragma once

#include "models/userres.h"
#include "providers/authproviderbase.h"

#include <QTimer>
#include <optional>

// The signed-in user and the one-time password resend countdown.
class UserProvider : public AuthProviderBase
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(AppRole::Value role READ role NOTIFY changed)
    Q_PROPERTY(int resendSecondsLeft READ resendSecondsLeft NOTIFY changed)
    Q_PROPERTY(bool canResend READ canResend NOTIFY changed)
public:
    using AuthProviderBase::AuthProviderBase;

    const std::optional<UserRes>& currentUser() const { return m_currentUser; }
    bool signedIn() const { return m_currentUser.has_value(); }
    QString userName() const { return m_currentUser ? m_currentUser->name : QString(); }
    QString token() const { return m_currentUser ? m_currentUser->token : QString(); }
    AppRole::Value role() const { return UserRes::role(m_currentUser); }
    int resendSecondsLeft() const { return m_resendSecondsLeft; }
    bool canResend() const { return m_canResend; }

    // Restores the stored user; true when one was restored. Only a student or a
    // teacher is restored: any other record is a user who may not sign in.
    Q_INVOKABLE bool checkForUser();
    void setUser(const UserRes& user);
    Q_INVOKABLE void clearUser();

private:
    std::optional<UserRes> m_currentUser;
    int m_resendSecondsLeft = 20;
    bool m_canResend = false;
};
