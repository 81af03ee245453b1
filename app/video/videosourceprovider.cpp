#include "video/videosourceprovider.h"

#include "api/apiclient.h"
#include "kit/jsonreader.h"
#include "kit/navigator.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSources, "qor.player.sources", QtInfoMsg)

void VideoSourceProvider::setSources(std::optional<QList<VideoUrlRes>> urls)
{
    m_videoUrls = std::move(urls);
    m_selected = m_videoUrls && !m_videoUrls->isEmpty() ? std::optional(m_videoUrls->first()) : std::nullopt;
    m_sourceList.setRecords(m_videoUrls.value_or(QList<VideoUrlRes>()));
}

bool VideoSourceProvider::setVideoUrls(const QList<VideoUrlRes>& urls)
{
    setSources(urls);
    emit changed();
    return !urls.isEmpty();
}

void VideoSourceProvider::setQuality(const VideoUrlRes& source)
{
    m_selected = source;
    emit changed();
}

void VideoSourceProvider::setQualityAt(int row)
{
    if (m_videoUrls && row >= 0 && row < m_videoUrls->size())
        setQuality(m_videoUrls->at(row));
}

QCoro::Task<> VideoSourceProvider::getVideoUrl(Form form)
{
    emit changed();
    const ApiResponse response = co_await apiRequest(std::move(form), QStringLiteral("/get-bunny-video"));
    if (response.status) {
        try {
            setSources(videoUrlResFromJson(response.data));
        } catch (const json::ParseError& e) {
            qCWarning(lcSources) << "unreadable sources:" << e.what();
            setSources(std::nullopt);
        }
    } else {
        setSources(std::nullopt);
        Navigator::instance()->showErrorMessage(response.messageText(), 2);
    }
    emit changed();
}
