#include "home/dashboardgridres.h"

#include "kit/jsonreader.h"

namespace {

QVariant variant(const std::optional<QString>& v)
{
    return v ? QVariant(*v) : QVariant();
}

} // namespace

DashboardGridRes DashboardGridRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    DashboardGridRes g;
    g.id = r.optInteger(QStringLiteral("id"));
    g.name = r.optString(QStringLiteral("name"));
    g.image = r.optString(QStringLiteral("image"));
    g.viewType = r.optInteger(QStringLiteral("view_type"));
    g.display = r.optInteger(QStringLiteral("display"));
    return g;
}

QJsonObject DashboardGridRes::toJson() const
{
    return {{QStringLiteral("id"), json::orNull(id)},
            {QStringLiteral("name"), json::orNull(name)},
            {QStringLiteral("image"), json::orNull(image)},
            {QStringLiteral("view_type"), json::orNull(viewType)},
            {QStringLiteral("display"), json::orNull(display)}};
}

QVariantMap DashboardGridRes::toVariant() const
{
    return {{QStringLiteral("id"), id ? QVariant(*id) : QVariant()},
            {QStringLiteral("name"), variant(name)},
            {QStringLiteral("image"), variant(image)},
            {QStringLiteral("selected"), selected}};
}
