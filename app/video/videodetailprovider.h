#pragma once

#include "api/apiresponse.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <optional>

class Session;

// The page text of the live-class player; it keeps no loading status of its own.
class VideoDetailProvider : public ProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static VideoDetailProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<VideoDetailProvider>(); }

private:
    Q_PROPERTY(bool hasPageText READ hasPageText NOTIFY changed)
    Q_PROPERTY(QString pageText READ pageText NOTIFY changed)
public:
    explicit VideoDetailProvider(Session* session, QObject* parent = nullptr) : ProviderBase(parent), m_session(session)
    {}

    // Answers the reply's status and, on success, the page text as `data`.
    QCoro::Task<ApiResponse> getVideoTask(QString videoCode, qint64 videoId);
    Q_INVOKABLE void getVideo(const QString& videoCode, qint64 videoId) { getVideoTask(videoCode, videoId); }

    bool hasPageText() const { return m_pageText.has_value(); }
    QString pageText() const { return m_pageText.value_or(QString()); }

private:
    Session* m_session; // the token of every request
    std::optional<QString> m_pageText;
};
