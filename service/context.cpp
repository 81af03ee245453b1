/*
 * Supplies a handler with the signed-in user, the addresses of stored files and one timestamp for
 * the whole request. user() looks the form's token up on its first call and keeps the result; the
 * photo's address comes from fileUrl(), which builds on origin().
 */
#include "context.h"

#include "secrets.h"
#include "service.h"
#include "serviceclock.h"

#include <httplib.h>

#include <QRegularExpression>

Context::Context(Service& service, const httplib::Request& request, Form form)
    : service(service), request(request), form(std::move(form)), now(serviceclock::now())
{}

Db& Context::db()
{
    return service.db;
}

FileStore& Context::files()
{
    return service.files;
}

const User& Context::user()
{
    if (user_)
        return *user_;
    const QString token = form.text(QStringLiteral("token")).trimmed();
    if (token.isEmpty())
        throw SessionExpired{};
    // The table is searched by the token's digest, not by the token. One whose expires_at equals
    // now has already expired.
    const auto row = db().one("SELECT u.id, u.role_id, u.name, u.father_name, u.email, u.mobile, u.photo FROM tokens t "
                              "JOIN users u ON u.id = t.user_id WHERE t.token_hash = ? AND t.expires_at > ?",
                              {secrets::digest(token), now});
    if (!row)
        throw SessionExpired{};
    user_
        = User{row->integer("id"), int(row->integer("role_id")), row->text("name"),           row->json("father_name"),
               row->text("email"), row->text("mobile"),          fileUrl(row->value("photo"))};
    return *user_;
}

QString requestOrigin(const Service& service, const httplib::Request& request)
{
    // The client chooses the Host header and it ends up in reply addresses, so it must look like a
    // name, an IPv4 address or a bracketed IPv6 address, with an optional port; anything else
    // gives way to listenAuthority.
    static const QRegularExpression hostPattern(
        QStringLiteral("^([A-Za-z0-9.-]{1,253}|\\[[0-9A-Fa-f:.]{2,45}\\])(:[0-9]{1,5})?$"));
    const QString host = QString::fromStdString(request.get_header_value("Host"));
    return QStringLiteral("http://") + (hostPattern.match(host).hasMatch() ? host : service.listenAuthority);
}

QString Context::origin() const
{
    // Empty means not worked out yet, as a finished origin has at least its scheme.
    if (origin_.isEmpty())
        origin_ = requestOrigin(service, request);
    return origin_;
}

QJsonValue Context::fileUrl(const QVariant& stored) const
{
    if (stored.isNull())
        return QJsonValue::Null;
    const QString path = stored.toString();
    if (path.isEmpty() || path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://")))
        return path;
    return origin() + QStringLiteral("/files/") + path;
}
