/*
 * Finds the playable sources of a video and holds the chosen one. resolveSources asks the service
 * for a hosted video, or looks up the streams of an address; both ways end in setSources, which
 * fills the list and selects its first entry. setQuality changes the selection later, and
 * `changed` tells the players to follow.
 */
#include "video/videosourceprovider.h"

#include "api/apiread.h"
#include "core/jsonreader.h"
#include "core/logcategories.h"
#include "kit/navigator.h"
#include "platform/streamlookup.h"
#include "session/session.h"
#include "video/videosources.h"

#include <memory>

// Emits nothing itself; the callers do so once the list, the selection and the model agree.
void VideoSourceProvider::setSources(std::optional<QList<VideoUrlRes>> urls)
{
    m_videoUrls = std::move(urls);
    // With 720 before 480 in the list, 720 is selected; an empty or missing list selects nothing.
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
    ApiRead<QList<VideoUrlRes>> read = co_await apiRead<QList<VideoUrlRes>>(
        std::move(form), QStringLiteral("/get-bunny-video"), &videoUrlResFromJson);
    const ApiResponse& response = read.response;
    if (response.status) {
        // A good reply that could not be read has no value, and so clears the sources just as a
        // refusal does.
        setSources(std::move(read.value));
    } else {
        setSources(std::nullopt);
        Navigator::instance()->showErrorMessage(response.messageText(), 2);
    }
    emit changed();
}

QCoro::Task<bool> VideoSourceProvider::resolveSources(bool hosted, QString address, qint64 videoId)
{
    if (hosted) {
        // Built before the await: gcc 12 cannot keep an initializer list across one.
        Form form;
        form.add(QStringLiteral("token"), m_session->token()).add(QStringLiteral("video_id"), videoId);
        co_await getVideoUrl(std::move(form));
        // getVideoUrl returns nothing, so success is read from the selection, which exists when at
        // least one source arrived.
        co_return m_selected.has_value();
    }
    // The lookup lives in this frame, so a page that closes while it runs does not end it.
    auto lookup = std::make_shared<streamlookup::StreamLookup>();
    const streamlookup::LookupResult result = co_await lookup->lookup(address);
    if (!result.ok) {
        qCWarning(lcMedia) << "no streams for" << address << result.error;
        co_return false;
    }
    co_return setVideoUrls(videosources::toVideoUrls(result.streams));
}
