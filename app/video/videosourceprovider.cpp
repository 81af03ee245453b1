#include "video/videosourceprovider.h"

#include "api/apiclient.h"
#include "core/logcategories.h"
#include "kit/jsonreader.h"
#include "kit/navigator.h"
#include "kit/qmlvalues.h"

QVariantList VideoSourceProvider::videoUrlsValue() const
{
    return m_videoUrls ? qmlvalues::listOf(*m_videoUrls) : QVariantList();
}

QVariant VideoSourceProvider::selectedValue() const
{
    return qmlvalues::of(m_selected);
}

bool VideoSourceProvider::setVideoUrls(const QList<VideoUrlRes>& urls)
{
    m_videoUrls = urls;
    m_selected = urls.isEmpty() ? std::nullopt : std::optional(urls.first());
    emit changed();
    return !urls.isEmpty();
}

void VideoSourceProvider::setQuality(const VideoUrlRes& source)
{
    m_selected = source;
    emit changed();
}

void VideoSourceProvider::clearSources()
{
    m_videoUrls.reset();
    m_selected.reset();
}

QCoro::Task<> VideoSourceProvider::getVideoUrl(Form form)
{
    emit changed();
    const ApiResponse response = co_await apiRequest(std::move(form), QStringLiteral("/get-bunny-video"));
    if (response.status) {
        try {
            m_videoUrls = videoUrlResFromJson(response.data);
            m_selected = m_videoUrls->isEmpty() ? std::nullopt : std::optional(m_videoUrls->first());
        } catch (const json::ParseError& e) {
            qCWarning(lcSources) << "unreadable sources:" << e.what();
            clearSources();
        }
    } else {
        clearSources();
        Navigator::instance()->showErrorMessage(response.messageText(), 2);
    }
    emit changed();
}
