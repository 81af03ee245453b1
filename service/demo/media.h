#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace demo {

// Writes the demo's pictures, PDFs, clips and voice notes below <data>/files/demo/ and
// answers their paths below <data>/files. Pictures and PDFs are drawn with Qt; clips and
// voice notes need ffmpeg and are left out when it is missing.
class Media
{
public:
    Media(const QString& filesRoot, const QString& cacheDir);

    // How screens show a picture: whole, cut to another shape (a square of a
    // wide picture, a wide band of a square one), or as a band that is cut at
    // its sides (shown from twice to over three times as wide as high).
    enum class Shape { Whole, Cropped, Band };
    QString picture(const QString& name, const QString& title, const QString& subtitle, const QColor& color,
                    const QSize& size, Shape shape = Shape::Whole);

    struct Section
    {
        QString heading;
        QStringList paragraphs;
        std::vector<QStringList> table; // first row is the header; empty for none
    };
    QString pdf(const QString& name, const QString& title, const std::vector<Section>& sections);

    struct VideoFile
    {
        QString quality;
        QString container;
        QString path;
    };
    // A few seconds of a test pattern with a tone, in WebM (VP9/Opus) and MP4 (H.264/AAC) at
    // 360 and 720 lines. `pattern` is an ffmpeg source such as "testsrc2".
    std::vector<VideoFile> clip(const QString& name, const QString& pattern, int toneHz);
    // A short AAC voice note (.m4a); empty when ffmpeg is missing.
    QString voiceNote(const QString& name, int toneHz);

    bool hasFfmpeg() const { return !ffmpeg_.isEmpty(); }

private:
    // Runs ffmpeg for each target not yet present, two at a time, through the cache.
    struct Encode
    {
        QString path; // below files root
        QStringList arguments;
    };
    void encode(const std::vector<Encode>& jobs);
    QString absolute(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }

    QString root_;
    QString cacheDir_;
    QString ffmpeg_;
};

} // namespace demo
