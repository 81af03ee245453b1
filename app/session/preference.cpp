#include "session/preference.h"

#include "core/jsonreader.h"
#include "core/logcategories.h"
#include "core/settings.h"

#include <QJsonDocument>

namespace {
// QSettings would read '@' and '/' in a key as structure; the keys are kept
// verbatim in a group of their own.
const QString kUser = QStringLiteral("preferences/@userlogin");
const QString kFcm = QStringLiteral("preferences/@fcmToken");
} // namespace

namespace Preference {

void saveUser(const UserRes& user)
{
    auto s = settings::open();
    s->setValue(kUser, user.toJsonText());
    s->sync();
}

std::optional<UserRes> getUser()
{
    const QString text = settings::open()->value(kUser).toString();
    if (text.isEmpty())
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject()) {
        qCDebug(lcPreference) << "stored user is not a JSON object";
        return std::nullopt;
    }
    try {
        return UserRes::fromJson(doc.object());
    } catch (const json::ParseError& e) {
        qCDebug(lcPreference) << "stored user is unreadable:" << e.what();
        return std::nullopt;
    }
}

std::optional<QString> getFcmToken()
{
    auto s = settings::open();
    if (!s->contains(kFcm))
        return std::nullopt;
    return s->value(kFcm).toString();
}

void logout()
{
    auto s = settings::open();
    s->remove(kUser);
    s->sync();
}

} // namespace Preference
