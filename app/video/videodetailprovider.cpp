/*
 * Asks the service for the page text of a live class, sending the video's code and id with the
 * session token. A good text reply is kept in m_pageText and also handed back as `data`; a refused
 * one leaves the text unset and shows its message. Each outcome emits `changed`, which the QML
 * properties listen to.
 */
#include "video/videodetailprovider.h"

#include "api/apiclient.h"
#include "kit/navigator.h"
#include "session/session.h"

namespace {

Form videoForm(const QString& videoCode, qint64 videoId, const QString& token)
{
    return Form{{QStringLiteral("video_code"), videoCode},
                {QStringLiteral("platform"), QStringLiteral("windows")},
                {QStringLiteral("video_id"), videoId},
                {QStringLiteral("token"), token}};
}

} // namespace

QCoro::Task<ApiResponse> VideoDetailProvider::getVideoTask(QString videoCode, qint64 videoId)
{
    // The old text goes before the request starts, so the page of the previous video is not
    // offered while this one loads.
    m_pageText.reset();
    emit changed();
    const ApiResponse response
        = co_await apiRequest(videoForm(videoCode, videoId, m_session->token()), QStringLiteral("/live-video"));
    ApiResponse out;
    if (response.status) {
        // Anything but a text is not a page: the player would have nothing to load.
        if (!response.data.isString()) {
            emit changed();
            co_return out;
        }
        m_pageText = response.data.toString();
        out.status = true;
        out.data = *m_pageText;
        emit changed();
    } else {
        out.message = response.message;
        emit changed();
        Navigator::instance()->showErrorMessage(response.messageText(), 2);
    }
    co_return out;
}
