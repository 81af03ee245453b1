/*
 * Runs sign-in, the password-reset steps, the restore at start and the resend countdown, and holds
 * the current user. Each exchange sets the status to loading, awaits the reply and sets it to
 * loaded before looking at the result, so a refused request also ends the loading state. The reset
 * goes from forgotPassword through verifyOTP, which obtains the user number, to changePassword.
 * The token lives in the shared Session, so setting or clearing the user updates both, and the
 * session's ended signal leads back to clearUser.
 */
#include "session/userprovider.h"

#include "core/logfile.h"

#include "api/apiclient.h"
#include "core/jsonreader.h"
#include "core/logcategories.h"
#include "kit/navigator.h"
#include "session/preference.h"

namespace {

const QString kSomethingWrong = QStringLiteral("Something went wrong.");
const QString kNotStudentOrTeacher
    = QStringLiteral("User is neighter student nor teacher... Please contact highter authority..");

// Results of an operation stay one second in the message bar.
void tell(const QString& text, SnackbarType::Value type = SnackbarType::error)
{
    Navigator::instance()->showErrorMessage(text, 1, type);
}

} // namespace

// The session must not be null: setting and clearing the user write the token to it unchecked.
UserProvider::UserProvider(Session* session, QObject* parent) : AuthProviderBase(session, parent)
{
    // However the session ends, nobody is signed in any more.
    connect(session, &Session::ended, this, &UserProvider::clearUser);
    m_resendTimer.setInterval(1000);
    connect(&m_resendTimer, &QTimer::timeout, this, &UserProvider::tick);
}

QCoro::Task<> UserProvider::login(Form form)
{
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(std::move(form), QStringLiteral("/login"));
    setStatus(Status::loaded);
    if (!response.status) {
        tell(response.messageText());
        co_return;
    }
    std::optional<UserRes> user;
    try {
        // Parsed before any state changes, so an unreadable reply leaves the current user and
        // token as they were.
        user = UserRes::fromJson(json::objectFrom(response.data));
    } catch (const json::ParseError& e) {
        qCDebug(lcUser) << "sign-in reply is not a user:" << e.what();
        tell(kSomethingWrong);
        co_return;
    }
    // A user who is neither student nor teacher is told so and never stored,
    // so the next start does not let them in either.
    if (UserRes::role(user) == AppRole::cantLogin) {
        tell(kNotStudentOrTeacher);
        clearUser();
        Preference::logout();
        co_return;
    }
    // Set, stored, then told: whoever hears of the new user finds it stored.
    LogFile::addSecret(user->mobile);
    LogFile::addSecret(user->token);
    m_currentUser = user;
    session()->setToken(user->token);
    // The user and token are already set during this wait, but changed and the dashboard come only
    // after it.
    co_await Preference::saveUser(*user);
    emit changed();
    Navigator::instance()->replaceNamed(QStringLiteral("CommonScreenTypes"),
                                        QVariant::fromValue(ScreenTypesEnum::dashboard));
}

QCoro::Task<> UserProvider::forgotPassword(Form form, QString mobile, bool navigate)
{
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(std::move(form), QStringLiteral("/reset-password-otp"));
    setStatus(Status::loaded);
    if (!response.status) {
        tell(response.messageText());
        co_return;
    }
    // Without navigate the current page stays and only the message shows, which suits asking for
    // another code.
    if (navigate)
        Navigator::instance()->push(QStringLiteral("ScreenTypeVerifyOTP"), {{QStringLiteral("mobile"), mobile}});
    tell(response.messageText(), SnackbarType::info);
}

QCoro::Task<> UserProvider::verifyOTP(Form form, QString mobile)
{
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(std::move(form), QStringLiteral("/verify-otp"));
    setStatus(Status::loaded);
    if (!response.status) {
        tell(response.messageText());
        co_return;
    }
    qint64 userId = 0;
    try {
        userId = json::Reader(json::objectFrom(response.data)).integer(QStringLiteral("user_id"));
    } catch (const json::ParseError& e) {
        qCDebug(lcUser) << "code check reply has no user number:" << e.what();
        tell(kSomethingWrong);
        co_return;
    }
    // Takes the place of the code page instead of stacking on it, and carries the user number that
    // the new password is saved under.
    Navigator::instance()->replace(QStringLiteral("ChangePassword"),
                                   {{QStringLiteral("mobile"), mobile}, {QStringLiteral("userId"), userId}});
    tell(response.messageText(), SnackbarType::info);
}

QCoro::Task<> UserProvider::changePassword(Form form)
{
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(std::move(form), QStringLiteral("/reset-password"));
    setStatus(Status::loaded);
    if (!response.status) {
        tell(response.messageText());
        co_return;
    }
    Navigator::instance()->popToFirst();
    tell(response.messageText(), SnackbarType::info);
}

QCoro::Task<bool> UserProvider::checkForUser()
{
    // Nobody counts as signed in while the store is being read, so the answer below is true only
    // if this call restored someone.
    clearUser();
    const std::optional<UserRes> stored = co_await Preference::getUser();
    // A stored role_id of 3, for example, maps to cantLogin: the record is not restored and the
    // login screen opens.
    if (stored && UserRes::role(stored) != AppRole::cantLogin)
        setUser(*stored);
    co_return signedIn();
}

QCoro::Task<> UserProvider::openStartPageTask()
{
    const bool restored = co_await checkForUser();
    Navigator::instance()->replaceNamed(
        QStringLiteral("CommonScreenTypes"),
        QVariant::fromValue(restored ? ScreenTypesEnum::dashboard : ScreenTypesEnum::login));
}

void UserProvider::setUser(const UserRes& user)
{
    // The user's number and token stay out of every log line from now on.
    LogFile::addSecret(user.mobile);
    LogFile::addSecret(user.token);
    m_currentUser = user;
    // The token is set before changed goes out, so a listener that reads token() gets the one
    // belonging to the new user.
    session()->setToken(user.token);
    emit changed();
}

void UserProvider::clearUser()
{
    // Also runs after Session::signOut, which has already emptied the token; clearing it again
    // changes nothing.
    m_currentUser.reset();
    session()->setToken({});
    emit changed();
}

void UserProvider::logout()
{
    // Nothing is cleared until the user confirms; then handleSessionOut signs the session out, and
    // its ended signal clears the user.
    Navigator::instance()->showConfirmAlertDialog(QStringLiteral("Do you want to logout?"),
                                                  [this] { handleSessionOut(); });
}

void UserProvider::timerStart()
{
    m_resendTimer.stop();
    m_resendSecondsLeft = 20;
    m_canResend = false;
    qCDebug(lcUser) << "Start Timer";
    m_resendTimer.start();
    emit changed();
}

void UserProvider::tick()
{
    // The tick that reaches 0 does not allow resending yet; the next one does. From 20, twenty
    // ticks count down to 0 and the 21st stops the timer and sets m_canResend, about 21 seconds at
    // the default interval.
    if (m_resendSecondsLeft > 0) {
        --m_resendSecondsLeft;
    } else {
        m_resendTimer.stop();
        m_canResend = true;
    }
    emit changed();
}
