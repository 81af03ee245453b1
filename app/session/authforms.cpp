/*
 * Checks what the user typed on the sign-in and password recovery screens and passes it to the
 * user provider as request fields. The check functions return the text of the first problem, or an
 * empty string if there is none. The actions show that text and stop, or start the request and
 * return at once; the bool tells whether the request was handed on, not how it ended.
 */
#include "session/authforms.h"

#include "api/form.h"
#include "kit/navigator.h"
#include "session/preference.h"
#include "session/userprovider.h"

namespace {

// Validation texts stay two seconds in the message bar.
bool reject(const QString& problem)
{
    // True means the input was refused and the message shown, so the caller must stop.
    if (problem.isEmpty())
        return false;
    Navigator::instance()->showErrorMessage(problem, 2, SnackbarType::error);
    return true;
}

} // namespace

QString AuthForms::mobileProblem(const QString& mobile)
{
    // Only an empty string is refused here; the format of the number is not checked.
    return mobile.isEmpty() ? QStringLiteral("Please enter valid mobile number") : QString();
}

QString AuthForms::loginProblem(const QString& mobile, const QString& password)
{
    // The mobile number is checked first, so with both fields empty only its message appears.
    if (const QString problem = mobileProblem(mobile); !problem.isEmpty())
        return problem;
    return password.isEmpty() ? QStringLiteral("Please enter valid password") : QString();
}

QString AuthForms::changePasswordProblem(const QString& newPassword, const QString& confirmation)
{
    // The order decides the message: "abc" with an empty confirmation asks for the confirmation
    // and does not report a mismatch.
    if (newPassword.isEmpty())
        return QStringLiteral("Please enter valid password");
    if (confirmation.isEmpty())
        return QStringLiteral("Please confirm new password");
    if (newPassword != confirmation)
        return QStringLiteral("Your new password does not match with confirm password");
    return {};
}

bool AuthForms::login(const QString& mobile, const QString& password)
{
    if (reject(loginProblem(mobile, password)))
        return false;
    // There may be no token. device_id is then passed with a null value and sign-in goes on.
    const std::optional<QString> deviceToken = Preference::getFcmToken();
    m_users->login({{QStringLiteral("mobile"), mobile},
                    {QStringLiteral("password"), password},
                    {QStringLiteral("device_id"), deviceToken ? QVariant(*deviceToken) : QVariant()}});
    return true;
}

bool AuthForms::sendOtp(const QString& mobile)
{
    if (reject(mobileProblem(mobile)))
        return false;
    // The number goes in twice: as a request field and as a separate argument for the provider.
    m_users->forgotPassword({{QStringLiteral("mobile"), mobile}, {QStringLiteral("app_signature"), QVariant()}},
                            mobile);
    return true;
}

void AuthForms::verifyOtp(const QString& mobile, const QString& code)
{
    // The code is passed on unchecked, even when empty, and there is no result to return.
    m_users->verifyOTP({{QStringLiteral("mobile"), mobile}, {QStringLiteral("otp"), code}}, mobile);
}

void AuthForms::resendOtp(const QString& mobile)
{
    // Differs from sendOtp: no check of the number, no app_signature field, and false as the third
    // argument. The timer is started right after the call, without waiting for an answer.
    m_users->forgotPassword({{QStringLiteral("mobile"), mobile}}, mobile, false);
    m_users->timerStart();
}

bool AuthForms::changePassword(qint64 userId, const QString& newPassword, const QString& confirmation)
{
    if (reject(changePasswordProblem(newPassword, confirmation)))
        return false;
    // Reached only when both passwords are equal and not empty; both are still sent.
    m_users->changePassword({{QStringLiteral("user_id"), userId},
                             {QStringLiteral("new_password"), newPassword},
                             {QStringLiteral("confirm_password"), confirmation}});
    return true;
}

QString AuthForms::resendCountdownText(int seconds)
{
    // 30 gives "Resend OTP in 30 Sec".
    return QStringLiteral("Resend OTP in %1 Sec").arg(seconds);
}
