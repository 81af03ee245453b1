// Sign-in and the password-reset exchange.
#include "api/endpoints.h"
#include "context.h"
#include "db.h"
#include "log.h"
#include "secrets.h"
#include "service.h"

#include <QJsonObject>

namespace {

constexpr qint64 codeLifetime = 10 * 60;
constexpr int codeAttempts = 5;

std::optional<Row> userByMobile(Context& c, const QString& mobile)
{
    return c.db().one("SELECT id, role_id, name, father_name, email, mobile, photo, password_hash "
                      "FROM users WHERE mobile = ?",
                      {mobile});
}

QString requiredMobile(Context& c)
{
    const QString mobile = c.form.text(QStringLiteral("mobile")).trimmed();
    if (mobile.isEmpty())
        throw ApiError{QStringLiteral("Please enter your mobile number.")};
    return mobile;
}

Reply login(Context& c)
{
    const QString mobile = requiredMobile(c);
    const QString password = c.form.text(QStringLiteral("password"));
    if (password.isEmpty())
        return Reply::fail(QStringLiteral("Please enter your password."));
    // The pace of sign-ins is explained in attempttable.h. The password is checked now; the
    // answer, whichever it is, goes out at the sign-in's turn.
    const AttemptTable::Turn turn = c.service.attempts.signInTurn(mobile);
    if (!turn.at)
        return Reply::fail(AttemptTable::signInRefusal(turn.wait));
    const auto row = userByMobile(c, mobile);
    // One answer for an unknown number and a wrong password, given after the same work: the
    // reply does not tell which, and neither does the time it takes.
    const bool right = secrets::verifyPassword(password, row ? row->text("password_hash") : secrets::standInHash());
    if (!row || !right) {
        Reply refusal = Reply::fail(QStringLiteral("Invalid mobile number or password."));
        refusal.notBefore = turn.at;
        return refusal;
    }
    c.service.attempts.signedIn(mobile, *turn.at);

    const QString token = secrets::newToken();
    c.db().transaction([&] {
        c.db().exec("DELETE FROM tokens WHERE expires_at <= ?", {c.now});
        c.db().exec("INSERT INTO tokens(token_hash, user_id, created_at, expires_at) VALUES(?, ?, ?, ?)",
                    {secrets::digest(token), row->integer("id"), c.now, c.now + c.service.options.tokenTtlSeconds});
    });
    const QJsonObject user{{QStringLiteral("id"), row->integer("id")},
                           {QStringLiteral("role_id"), row->integer("role_id")},
                           {QStringLiteral("name"), row->text("name")},
                           {QStringLiteral("father_name"), row->json("father_name")},
                           {QStringLiteral("email"), row->text("email")},
                           {QStringLiteral("mobile"), row->text("mobile")},
                           {QStringLiteral("photo"), c.fileUrl(row->value("photo"))},
                           {QStringLiteral("token"), token}};
    Reply reply = Reply::ok(user, QStringLiteral("Login successful."));
    reply.notBefore = turn.at;
    return reply;
}

Reply sendResetCode(Context& c)
{
    const QString mobile = requiredMobile(c);
    // Each new code also brings five new guesses at /verify-otp.
    if (const auto wait = c.service.attempts.admitCode(mobile); wait.count() > 0)
        return Reply::fail(AttemptTable::codeRefusal(wait));
    const auto row = userByMobile(c, mobile);
    if (!row)
        return Reply::fail(QStringLiteral("This mobile number is not registered."));
    const QString code = secrets::newResetCode();
    // A new code replaces the previous one and its count of wrong attempts.
    c.db().exec("INSERT OR REPLACE INTO reset_codes(user_id, code_hash, expires_at, attempts) VALUES(?, ?, ?, 0)",
                {row->integer("id"), secrets::digest(code), c.now + codeLifetime});
    // There is no SMS gateway: the code goes to the service's log instead.
    servicelog::write(QStringLiteral("password reset code for %1: %2 (valid for 10 minutes)").arg(mobile, code));
    return Reply::ok(QJsonValue::Null, QStringLiteral("OTP sent to your registered mobile number."));
}

Reply verifyResetCode(Context& c)
{
    const QString mobile = requiredMobile(c);
    const QString code = c.form.text(QStringLiteral("otp")).trimmed();
    if (code.isEmpty())
        return Reply::fail(QStringLiteral("Please enter the OTP."));
    const auto user = userByMobile(c, mobile);
    if (!user)
        return Reply::fail(QStringLiteral("This mobile number is not registered."));
    const qint64 userId = user->integer("id");
    return c.db().transaction([&] {
        const auto stored
            = c.db().one("SELECT code_hash, expires_at, attempts FROM reset_codes WHERE user_id = ?", {userId});
        if (!stored || stored->integer("expires_at") <= c.now)
            return Reply::fail(QStringLiteral("The OTP has expired. Please request a new one."));
        if (stored->integer("attempts") >= codeAttempts)
            return Reply::fail(QStringLiteral("Too many wrong attempts. Please request a new OTP."));
        if (!secrets::sameBytes(secrets::digest(code).toLatin1(), stored->text("code_hash").toLatin1())) {
            c.db().exec("UPDATE reset_codes SET attempts = attempts + 1 WHERE user_id = ?", {userId});
            return Reply::fail(QStringLiteral("The OTP is incorrect."));
        }
        // The code is spent; what it buys is one password change within the same ten minutes.
        c.db().exec("DELETE FROM reset_codes WHERE user_id = ?", {userId});
        c.db().exec("INSERT OR REPLACE INTO reset_grants(user_id, expires_at) VALUES(?, ?)",
                    {userId, c.now + codeLifetime});
        return Reply::ok(QJsonObject{{QStringLiteral("user_id"), userId}}, QStringLiteral("OTP verified."));
    });
}

Reply resetPassword(Context& c)
{
    const qint64 userId = c.form.requiredInt(QStringLiteral("user_id"));
    const QString password = c.form.text(QStringLiteral("new_password"));
    const QString confirmation = c.form.text(QStringLiteral("confirm_password"));
    if (password.isEmpty())
        return Reply::fail(QStringLiteral("Please enter a new password."));
    if (password != confirmation)
        return Reply::fail(QStringLiteral("The new password does not match the confirmation."));
    if (password.size() < 6 || password.size() > 50)
        return Reply::fail(QStringLiteral("The new password must have 6 to 50 characters."));
    const QString hash = secrets::hashPassword(password);
    return c.db().transaction([&] {
        // The form names only a user number, so the change is allowed only right after that
        // user proved the OTP; otherwise anyone could set anyone's password.
        const auto grant = c.db().one("SELECT expires_at FROM reset_grants WHERE user_id = ?", {userId});
        if (!grant || grant->integer("expires_at") <= c.now)
            return Reply::fail(QStringLiteral("Please verify the OTP before changing the password."));
        c.db().exec("DELETE FROM reset_grants WHERE user_id = ?", {userId});
        c.db().exec("UPDATE users SET password_hash = ? WHERE id = ?", {hash, userId});
        c.db().exec("DELETE FROM tokens WHERE user_id = ?", {userId}); // sign out everywhere else
        return Reply::ok(QJsonValue::Null,
                         QStringLiteral("Your password has been changed. Please log in with the new password."));
    });
}

} // namespace

std::vector<Endpoint> authEndpoints()
{
    return {
        {"/login", login, false},
        {"/reset-password-otp", sendResetCode, false},
        {"/verify-otp", verifyResetCode, false},
        {"/reset-password", resetPassword, false},
    };
}
