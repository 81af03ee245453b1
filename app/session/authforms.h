#pragma once

#include "kit/holders.h"
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UserProvider;

// What the buttons of the sign-in and password-recovery screens do: check the
// fields in the documented order, show the first problem in the message bar and
// otherwise build the form and hand it to `UserProvider`. The screens only pass
// their fields in. The application root makes the one instance and registers it
// with QML as the singleton "AuthForms".
class AuthForms : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static AuthForms* create(QQmlEngine*, QJSEngine*) { return holders::create<AuthForms>(); }

private:
    Q_PROPERTY(int otpLength READ codeLength CONSTANT)
public:
    explicit AuthForms(UserProvider* users, QObject* parent = nullptr) : QObject(parent), m_users(users) {}

    static constexpr int otpLength = 6;
    static int codeLength() { return otpLength; }

    // The first problem with the fields, or an empty text when there is none.
    // Only emptiness is checked: the service judges the rest.
    Q_INVOKABLE static QString loginProblem(const QString& mobile, const QString& password);
    Q_INVOKABLE static QString mobileProblem(const QString& mobile);
    Q_INVOKABLE static QString changePasswordProblem(const QString& newPassword, const QString& confirmation);

    // The buttons. login, sendOtp and changePassword answer whether the form
    // went to the service (false: a check failed and its message shows).
    Q_INVOKABLE bool login(const QString& mobile, const QString& password);
    // The desktop has no SMS code reader, so there is no application signature
    // and "app_signature" goes out empty.
    Q_INVOKABLE bool sendOtp(const QString& mobile);
    // The code is not checked here: an empty or short code goes out as it is.
    Q_INVOKABLE void verifyOtp(const QString& mobile, const QString& code);
    // Asks for a new code and restarts the countdown at once.
    Q_INVOKABLE void resendOtp(const QString& mobile);
    Q_INVOKABLE bool changePassword(qint64 userId, const QString& newPassword, const QString& confirmation);

    // The code entry submits by itself once it holds six characters.
    Q_INVOKABLE static bool codeComplete(const QString& code) { return code.size() == otpLength; }
    Q_INVOKABLE static QString resendCountdownText(int seconds);

private:
    UserProvider* m_users;
};
