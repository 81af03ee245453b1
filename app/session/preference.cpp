#include "session/preference.h"

#include "core/jsonreader.h"
#include "core/logcategories.h"
#include "core/paths.h"
#include "core/settings.h"
#include "session/tokenstore.h"

#include <QFileInfo>
#include <QJsonDocument>

namespace {
// QSettings would read '@' and '/' in a key as structure; the keys are kept
// verbatim in a group of their own.
const QString kUser = QStringLiteral("preferences/@userlogin");
const QString kFcm = QStringLiteral("preferences/@fcmToken");

// Bumped by every save and sign-out: a step that waited for the store writes
// the settings file only if nothing decided otherwise meanwhile.
quint64 g_generation = 0;
// Whether the log already says that tokens stay in the settings file; said
// again only after the store has answered in between.
bool g_toldKeptInFile = false;

QString storedText()
{
    return settings::open()->value(kUser).toString();
}

void store(const UserRes& user)
{
    auto s = settings::open();
    s->setValue(kUser, user.toJsonText());
    s->sync();
}

void answered()
{
    g_toldKeptInFile = false;
}

void keptInFile(const QString& reason)
{
    if (g_toldKeptInFile)
        return;
    g_toldKeptInFile = true;
    qCWarning(lcPreference).noquote() << "The secret store is not available (" + reason
            + "); the session token is kept in the settings file.";
}

} // namespace

namespace Preference {

QString tokenKey()
{
    settings::open(); // the file exists from here on, so its real path is known
    const QFileInfo file(paths::settingsFile());
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

QCoro::Task<> saveUser(UserRes user)
{
    const quint64 generation = ++g_generation;
    const tokenstore::Reply reply = co_await tokenstore::write(tokenKey(), user.token);
    if (generation != g_generation)
        co_return; // signed out, or in again, while the store was busy
    if (reply.answer == tokenstore::Answer::done) {
        answered();
        user.token.clear(); // the key stays, so the strict reader still reads the record
    } else {
        keptInFile(reply.reason);
    }
    store(user);
}

QCoro::Task<std::optional<UserRes>> getUser()
{
    const QString text = storedText();
    if (text.isEmpty())
        co_return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject()) {
        qCDebug(lcPreference) << "stored user is not a JSON object";
        co_return std::nullopt;
    }
    UserRes user;
    try {
        user = UserRes::fromJson(doc.object());
    } catch (const json::ParseError& e) {
        qCDebug(lcPreference) << "stored user is unreadable:" << e.what();
        co_return std::nullopt;
    }

    const quint64 generation = g_generation;
    if (user.token.isEmpty()) {
        const tokenstore::Reply reply = co_await tokenstore::read(tokenKey());
        if (reply.answer == tokenstore::Answer::unavailable) {
            qCWarning(lcPreference).noquote() << "The secret store is not available (" + reply.reason
                    + "); the stored user cannot be restored without the session token.";
            co_return std::nullopt;
        }
        answered();
        if (reply.answer == tokenstore::Answer::absent) {
            qCDebug(lcPreference) << "the secret store holds no token for the stored user";
            co_return std::nullopt;
        }
        user.token = reply.token;
        co_return user;
    }

    // The token is still in the settings file: it moves to the store when one
    // answers, and leaves the file only once the store holds it.
    const tokenstore::Reply reply = co_await tokenstore::write(tokenKey(), user.token);
    if (reply.answer != tokenstore::Answer::done) {
        keptInFile(reply.reason);
        co_return user;
    }
    answered();
    if (generation == g_generation && storedText() == text) {
        UserRes withoutToken = user;
        withoutToken.token.clear();
        store(withoutToken);
        qCInfo(lcPreference) << "the session token moved from the settings file to the secret store";
    }
    co_return user;
}

std::optional<QString> getFcmToken()
{
    auto s = settings::open();
    if (!s->contains(kFcm))
        return std::nullopt;
    return s->value(kFcm).toString();
}

QCoro::Task<> logout()
{
    ++g_generation;
    auto s = settings::open();
    s->remove(kUser);
    s->sync();
    // Whether or not the store holds it: the token may have reached the store
    // even when the file kept it too.
    const tokenstore::Reply reply = co_await tokenstore::remove(tokenKey());
    if (reply.answer == tokenstore::Answer::unavailable)
        qCDebug(lcPreference).noquote() << "the token could not be removed from the secret store:" << reply.reason;
}

} // namespace Preference
