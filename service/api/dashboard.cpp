// The dashboard's banners, grid and contact settings, and the information pages.
#include "api/endpoints.h"
#include "context.h"
#include "db.h"
#include "service.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QString setting(Context& c, const char* key)
{
    const auto row = c.db().one("SELECT value FROM settings WHERE key = ?", {QString::fromLatin1(key)});
    return row ? row->text("value") : QString();
}

// Rows as they are, with the stored picture path turned into its address.
QJsonArray rowsWithPicture(Context& c, const std::string& sql)
{
    QJsonArray list;
    for (const Row& row : c.db().query(sql)) {
        QJsonObject object = row.toJson();
        object.insert(QStringLiteral("image"), c.fileUrl(row.value("image")));
        list.append(object);
    }
    return list;
}

Reply banners(Context& c)
{
    const QJsonArray list = rowsWithPicture(c,
                                            "SELECT id, title, sub_title, image, platform, position, link_type, "
                                            "hyperlink, image_type, course FROM banners ORDER BY sort, id");
    // The newest desktop build: the command line wins over what the data folder holds.
    const Options& options = c.service.options;
    const QString code
        = options.desktopVersionCode.isEmpty() ? setting(c, "win_app_version_code") : options.desktopVersionCode;
    const QString name
        = options.desktopVersionName.isEmpty() ? setting(c, "win_app_version_name") : options.desktopVersionName;
    const QString url = options.desktopDownloadUrl.isEmpty() ? setting(c, "win_app_url") : options.desktopDownloadUrl;
    QJsonObject extra;
    if (!code.isEmpty())
        extra.insert(QStringLiteral("win_app_version_code"), code);
    if (!name.isEmpty())
        extra.insert(QStringLiteral("win_app_version_name"), name);
    if (!url.isEmpty())
        extra.insert(QStringLiteral("win_app_url"), url);
    Reply reply = Reply::ok(list);
    reply.extra = extra;
    return reply;
}

Reply dashboardGrid(Context& c)
{
    return Reply::ok(
        rowsWithPicture(c, "SELECT id, name, image, view_type, display FROM course_kinds ORDER BY sort, id"));
}

Reply contactSettings(Context& c)
{
    QJsonArray list;
    for (const Row& row : c.db().query("SELECT key, value FROM contact_settings ORDER BY sort, key"))
        list.append(row.toJson());
    return Reply::ok(list);
}

Reply infoPage(Context& c)
{
    const QString slug = c.form.text(QStringLiteral("slug")).trimmed();
    if (slug.isEmpty())
        return Reply::fail(QStringLiteral("slug is required."));
    const auto row = c.db().one("SELECT description FROM info_pages WHERE slug = ?", {slug});
    if (!row)
        return Reply::fail(QStringLiteral("Page not found."));
    // Pages refer to their pictures through {{files}}, which becomes this service's address.
    QString html = row->text("description");
    html.replace(QStringLiteral("{{files}}"), c.origin() + QStringLiteral("/files"));
    return Reply::ok(QJsonObject{{QStringLiteral("description"), html}});
}

// Answers without touching the database: a baseline for measuring the request path itself.
Reply ping(Context&)
{
    return Reply::ok(QJsonValue::Null, QStringLiteral("pong"));
}

} // namespace

std::vector<Endpoint> dashboardEndpoints()
{
    return {
        {"/banners", banners},
        {"/user-dashboard", dashboardGrid},
        {"/app-settings", contactSettings},
        {"/info-page", infoPage, false},
        {"/ping", ping, false},
    };
}
