#pragma once

#include "api/form.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include "video/videourlres.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <optional>

class Session;

// The playable sources of the video being watched and the quality the user wants.
// Every playing page replaces the sources when it opens; the quality choice only
// changes the selection, and the page that plays reacts to it.
class VideoSourceProvider : public ProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static VideoSourceProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<VideoSourceProvider>(); }

private:
    Q_PROPERTY(RecordModelBase* videoUrls READ sourceList CONSTANT)
    Q_PROPERTY(QVariant selected READ selectedValue NOTIFY changed)
public:
    explicit VideoSourceProvider(Session* session, QObject* parent = nullptr) : ProviderBase(parent), m_session(session)
    {}

    const std::optional<QList<VideoUrlRes>>& videoUrls() const { return m_videoUrls; }
    const std::optional<VideoUrlRes>& selected() const { return m_selected; }
    RecordModel<VideoUrlRes>* sourceList() { return &m_sourceList; }
    QVariant selectedValue() const { return record::orNull(m_selected); }

    // Stores the list and selects its first source. An empty list is stored as
    // well (nothing selected) but is an error: the answer is then false.
    bool setVideoUrls(const QList<VideoUrlRes>& urls);
    void setQuality(const VideoUrlRes& source);
    // The source at `row` of the list; anything else keeps the selection.
    Q_INVOKABLE void setQualityAt(int row);

    // The sources of a video kept on the service's video host ("/get-bunny-video").
    // A refusal empties the sources and shows the service's message; an
    // unreadable reply empties them and shows nothing.
    QCoro::Task<> getVideoUrl(Form form);

    // The sources of the video a playing page opens: a video kept on the
    // service's video host by its id (`getVideoUrl` with the session's token),
    // any other by the stream lookup of its YouTube address. True when a source
    // is selected afterwards.
    QCoro::Task<bool> resolveSources(bool hosted, QString address, qint64 videoId);

private:
    Session* m_session; // the token of the hosted videos' requests
    void setSources(std::optional<QList<VideoUrlRes>> urls);

    std::optional<QList<VideoUrlRes>> m_videoUrls;
    std::optional<VideoUrlRes> m_selected;
    RecordModel<VideoUrlRes> m_sourceList;
};
