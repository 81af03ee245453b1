#include "video/videourlres.h"

#include "kit/jsonreader.h"

VideoUrlRes VideoUrlRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    VideoUrlRes v;
    v.url = r.string(QStringLiteral("url"));
    v.quality = r.string(QStringLiteral("quality"));
    return v;
}

QString VideoUrlRes::toJsonText() const
{
    return json::Writer().add(QStringLiteral("url"), url).add(QStringLiteral("quality"), quality).text();
}

QJsonObject VideoUrlRes::toJson() const
{
    return json::objectFromText(toJsonText());
}

QList<VideoUrlRes> videoUrlResFromJson(const QJsonValue& data)
{
    return json::listFrom(data, &VideoUrlRes::fromJson);
}
