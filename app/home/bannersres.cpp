#include "home/bannersres.h"

#include "kit/jsonreader.h"

namespace {

QVariant variant(const std::optional<QString>& v)
{
    return v ? QVariant(*v) : QVariant();
}

} // namespace

BannersRes BannersRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    BannersRes b;
    b.id = r.optInteger(QStringLiteral("id"));
    b.title = r.optString(QStringLiteral("title"));
    b.subTitle = r.optString(QStringLiteral("sub_title"));
    b.image = r.optString(QStringLiteral("image"));
    b.platform = r.optString(QStringLiteral("platform"));
    b.position = r.optString(QStringLiteral("position"));
    b.linkType = r.optString(QStringLiteral("link_type"));
    b.hyperlink = r.optString(QStringLiteral("hyperlink"));
    b.imageType = r.optString(QStringLiteral("image_type"));
    b.course = r.optString(QStringLiteral("course"));
    return b;
}

QJsonObject BannersRes::toJson() const
{
    return {{QStringLiteral("id"), json::orNull(id)},
            {QStringLiteral("title"), json::orNull(title)},
            {QStringLiteral("sub_title"), json::orNull(subTitle)},
            {QStringLiteral("image"), json::orNull(image)},
            {QStringLiteral("platform"), json::orNull(platform)},
            {QStringLiteral("position"), json::orNull(position)},
            {QStringLiteral("link_type"), json::orNull(linkType)},
            {QStringLiteral("hyperlink"), json::orNull(hyperlink)},
            {QStringLiteral("image_type"), json::orNull(imageType)},
            {QStringLiteral("course"), json::orNull(course)}};
}

QVariantMap BannersRes::toVariant() const
{
    return {{QStringLiteral("title"), variant(title)},
            {QStringLiteral("image"), variant(image)},
            {QStringLiteral("position"), variant(position)}};
}
