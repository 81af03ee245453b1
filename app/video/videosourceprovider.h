#pragma once

#include "api/form.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include "video/videourlres.h"

#include <QCoroTask>
#include <optional>

// The playable sources of the video being watched and the quality the user wants.
// Every playing page replaces the sources when it opens; the quality choice only
// changes the selection, and the page that plays reacts to it.
class VideoSourceProvider : public ProviderBase
{
    Q_OBJECT
    Q_PROPERTY(RecordModelBase* videoUrls READ sourceList CONSTANT)
    Q_PROPERTY(QVariant selected READ selectedValue NOTIFY changed)
public:
    using ProviderBase::ProviderBase;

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

private:
    void setSources(std::optional<QList<VideoUrlRes>> urls);

    std::optional<QList<VideoUrlRes>> m_videoUrls;
    std::optional<VideoUrlRes> m_selected;
    RecordModel<VideoUrlRes> m_sourceList;
};
