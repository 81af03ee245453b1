/*
 * Draws pictures and PDFs with Qt and makes video clips and voice notes with ffmpeg, all below the
 * files root, and hands back paths relative to that root. clip() and voiceNote() build lists of
 * ffmpeg arguments and pass them to encode(), which shares the jobs between two threads, tries the
 * cache first and fills it afterwards. encode() reports a failure only to the log, so its callers
 * check which targets exist on disk. The ffmpeg path looked up at construction decides whether
 * clips are made at all.
 */
#include "demo/media.h"

#include "log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>

#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <algorithm>

#include <atomic>
#include <thread>

namespace demo {
namespace {

// Bumped whenever the encoding settings change, so cached clips are made again.
constexpr const char* generation = "g1";
// Sets the length of both the picture and the tone in clip(). Seeder::addVideo stores a duration
// of 3 in the database by itself, so the two have to change together.
constexpr int clipSeconds = 3;

// Creates every missing parent folder. A folder that already exists counts as success, so this can
// run before each write and from both encode() threads.
void ensureFolder(const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
}

} // namespace

// ffmpeg is looked up once. An empty path is the mark for "not installed" that hasFfmpeg() tests,
// so installing it later has no effect on an existing object.
Media::Media(const QString& filesRoot, const QString& cacheDir)
    : root_(filesRoot), cacheDir_(cacheDir), ffmpeg_(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")))
{
    if (ffmpeg_.isEmpty())
        servicelog::write(QStringLiteral("ffmpeg not found: the demo has no videos or voice notes"));
}

// The suffix of `name` picks the file format, and `name` may hold subfolders, as in
// "tests/resistor-label.png", which comes back as "demo/tests/resistor-label.png".
QString Media::picture(const QString& name, const QString& title, const QString& subtitle, const QColor& color,
                       const QSize& size, Shape shape)
{
    // A new QImage holds undefined pixels; the gradient fill below covers the whole rectangle, so
    // none of them remain.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, color.lighter(130));
    gradient.setColorAt(1, color.darker(160));
    painter.fillRect(image.rect(), gradient);
    // A few soft circles so pictures are not flat fields of colour.
    painter.setPen(Qt::NoPen);
    // Centres step across at 2/9, 4/9, 6/9 and 8/9 of the width, alternating between low and high,
    // while radius and opacity grow. At 480 × 270 the first circle sits at (106, 216) with a
    // radius of 81.
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(QColor(255, 255, 255, 25 + 10 * i));
        const int r = size.height() * (3 + i) / 10;
        painter.drawEllipse(QPoint(size.width() * (2 + 2 * i) / 9, size.height() * (i % 2 ? 1 : 4) / 5), r, r);
    }
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // Margins for a whole picture: a sixteenth of the width and an eighth of the height on each
    // side. At 480 × 270 that leaves a box of 420 × 204.
    QRect box = image.rect().adjusted(size.width() / 16, size.height() / 8, -size.width() / 16, -size.height() / 8);
    const bool cropped = shape != Shape::Whole;
    if (shape == Shape::Band) {
        // The narrowest cut keeps the middle three fifths of the width.
        box = QRect(size.width() / 5, size.height() / 12, size.width() * 3 / 5, size.height() * 5 / 6);
    } else if (cropped) {
        // Screens show these pictures cut to other shapes (a square of a wide
        // picture, a wide band of a square one): the title stays in the middle
        // part that every such cut keeps, and the subtitle is left out.
        const int side = qMin(size.width(), size.height());
        // A centred box as wide as the shorter side and half as high, then narrowed by a twelfth
        // on both sides. At 480 × 270 the side is 270, so the box starts as 270 × 135 and ends 226
        // wide.
        box = QRect((size.width() - side) / 2, (size.height() - side / 2) / 2, side, side / 2)
                  .adjusted(side / 12, 0, -side / 12, 0);
    }
    const int flags = (cropped ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextWordWrap;
    // The largest size up to the usual one at which every word fits the width
    // and the wrapped title fits the box.
    int pixels = qMax(12, size.height() / (subtitle.isEmpty() || cropped ? 6 : 8));
    // Sizes are tried downwards and the first that fits wins. 8 is the floor: it is used without a
    // test when even 9 does not fit, so a very long title may still overflow.
    for (; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Word wrap breaks only between words. A single word that is too wide would stick out
        // sideways without adding height, so the height test below cannot catch it.
        const bool wordsFit = std::all_of(words.cbegin(), words.cend(), [&](const QString& word) {
            return metrics.horizontalAdvance(word) <= box.width();
        });
        // Measured with the same box and flags as the drawing, so the lines wrap here just as they
        // will in the picture.
        if (wordsFit && metrics.boundingRect(box, flags, title).height() <= box.height())
            break;
    }
    // Needed when the loop runs out: the font was last set to 9 while `pixels` has already dropped
    // to 8.
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.drawText(box, flags, title);
    if (!subtitle.isEmpty() && !cropped) {
        font.setBold(false);
        font.setPixelSize(qMax(10, size.height() / 14));
        painter.setFont(font);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, subtitle);
    }
    // Drawing has to be finished before the image is read for saving.
    painter.end();
    const QString relative = QStringLiteral("demo/%1").arg(name);
    ensureFolder(absolute(relative));
    // With no format named, Qt chooses it from the file suffix; 85 is the quality setting.
    image.save(absolute(relative), nullptr, 85);
    return relative;
}

// Builds one HTML string and lets QTextDocument lay it out and break it into pages. Every text
// passed in is escaped first, so characters such as < appear as typed and markup in a paragraph
// has no effect.
QString Media::pdf(const QString& name, const QString& title, const std::vector<Section>& sections)
{
    QString html = QStringLiteral("<h1 style=\"color:#2a6900\">%1</h1>").arg(title.toHtmlEscaped());
    for (const Section& section : sections) {
        html += QStringLiteral("<h2>%1</h2>").arg(section.heading.toHtmlEscaped());
        for (const QString& paragraph : section.paragraphs)
            html += QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped());
        if (!section.table.empty()) {
            html += QStringLiteral("<table border=\"1\" cellpadding=\"6\" cellspacing=\"0\" width=\"100%\">");
            for (size_t row = 0; row < section.table.size(); ++row) {
                html += QStringLiteral("<tr>");
                // Row 0 becomes header cells with a tinted background, the rest plain cells. Rows
                // may differ in length, since each writes just its own cells.
                for (const QString& cell : section.table[row])
                    html += QString::fromLatin1(row == 0 ? "<th bgcolor=\"#e8f3df\">%1</th>" : "<td>%1</td>")
                                .arg(cell.toHtmlEscaped());
                html += QStringLiteral("</tr>");
            }
            html += QStringLiteral("</table>");
        }
    }
    const QString relative = QStringLiteral("demo/%1").arg(name);
    ensureFolder(absolute(relative));
    // The writer opens its file by path, so the folder must exist by now. Page size and resolution
    // have to be set before print() starts painting.
    QPdfWriter writer(absolute(relative));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(96);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("qor-service demo"));
    QTextDocument document;
    document.setHtml(html);
    document.print(&writer);
    return relative;
}

// Answers up to four files, two heights in two containers, and leaves out those that could not be
// made. The list is empty without ffmpeg, so callers must cope with a video that has no files.
std::vector<Media::VideoFile> Media::clip(const QString& name, const QString& pattern, int toneHz)
{
    if (!hasFfmpeg())
        return {};
    std::vector<VideoFile> files;
    std::vector<Encode> jobs;
    // Both heights give whole 16:9 widths: 360 makes 640x360 and 720 makes 1280x720.
    for (const int height : {360, 720}) {
        const QString size = QStringLiteral("%1x%2").arg(height * 16 / 9).arg(height);
        // Two generated inputs, a picture source and a sine tone, so no media file has to be
        // supplied. Both encodings of one height share them.
        const QStringList input = {
            QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("%1=size=%2:rate=12:duration=%3").arg(pattern, size).arg(clipSeconds),
            QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("sine=frequency=%1:duration=%2").arg(toneHz).arg(clipSeconds)};
        const QString webm = QStringLiteral("demo/videos/%1-%2.webm").arg(name).arg(height);
        jobs.push_back(
            {webm,
             input
                 + QStringList{QStringLiteral("-c:v"), QStringLiteral("libvpx-vp9"), QStringLiteral("-deadline"),
                               QStringLiteral("realtime"), QStringLiteral("-cpu-used"), QStringLiteral("8"),
                               QStringLiteral("-row-mt"), QStringLiteral("1"), QStringLiteral("-b:v"),
                               QString::fromLatin1(height > 360 ? "900k" : "350k"), QStringLiteral("-c:a"),
                               QStringLiteral("libopus"), QStringLiteral("-b:a"), QStringLiteral("48k"),
                               QStringLiteral("-shortest")}});
        // yuv420p is the pixel layout that players widely support, and faststart moves the index
        // to the front of the file so playback can begin before the download ends.
        const QString mp4 = QStringLiteral("demo/videos/%1-%2.mp4").arg(name).arg(height);
        jobs.push_back({mp4,
                        input
                            + QStringList{QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                                          QStringLiteral("veryfast"), QStringLiteral("-crf"), QStringLiteral("30"),
                                          QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                                          QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("64k"),
                                          QStringLiteral("-movflags"), QStringLiteral("+faststart"),
                                          QStringLiteral("-shortest")}});
        files.push_back({QString::number(height), QStringLiteral("webm"), webm});
        files.push_back({QString::number(height), QStringLiteral("mp4"), mp4});
    }
    encode(jobs);
    // encode() returns nothing, so a file's presence is the only sign of success. A file left by
    // an earlier run counts as well.
    std::erase_if(files, [this](const VideoFile& file) { return !QFileInfo::exists(absolute(file.path)); });
    return files;
}

// The three seconds are written out here and do not follow clipSeconds. An empty answer means that
// ffmpeg is missing or that the encoding failed.
QString Media::voiceNote(const QString& name, int toneHz)
{
    if (!hasFfmpeg())
        return {};
    const QString relative = QStringLiteral("demo/audio/%1.m4a").arg(name);
    encode({{relative,
             {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
              QStringLiteral("sine=frequency=%1:duration=3").arg(toneHz), QStringLiteral("-c:a"), QStringLiteral("aac"),
              QStringLiteral("-b:a"), QStringLiteral("64k")}}});
    return QFileInfo::exists(absolute(relative)) ? relative : QString();
}

// Returns only when every job has been tried. Jobs run in no fixed order and must have different
// paths, because two threads work on them at once.
void Media::encode(const std::vector<Encode>& jobs)
{
    // Shared counter that hands each index to one thread only. With four jobs the threads draw 0
    // to 3 between them, then each draws a number past the end and stops.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Encode& job = jobs[i];
            const QString target = absolute(job.path);
            ensureFolder(target);
            // The cache is flat, so slashes become underscores: "demo/videos/lesson-360.webm" is
            // kept as "g1-demo_videos_lesson-360.webm". An empty cache folder turns caching off.
            const QString cached = cacheDir_.isEmpty()
                ? QString()
                : QStringLiteral("%1/%2-%3")
                      .arg(cacheDir_, QLatin1String(generation),
                           QString(job.path).replace(QLatin1Char('/'), QLatin1Char('_')));
            if (!cached.isEmpty() && QFile::copy(cached, target))
                continue;
            // Encode beside the target and rename, so no half-written clip is ever served.
            const QString partial
                = QFileInfo(target).absolutePath() + QStringLiteral("/.partial-") + QFileInfo(target).fileName();
            QProcess ffmpeg;
            // -y overwrites a partial file left by an interrupted run instead of asking. The
            // format is named outright because "m4a" is a suffix and not an ffmpeg format, while
            // webm and mp4 are both.
            ffmpeg.start(
                ffmpeg_,
                QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + job.arguments
                    + QStringList{QStringLiteral("-f"),
                                  QFileInfo(target).suffix() == QLatin1String("m4a") ? QStringLiteral("mp4")
                                                                                     : QFileInfo(target).suffix(),
                                  partial});
            // Each job has one minute. The wait also fails if ffmpeg could not start, and the exit
            // code means something only after a normal exit.
            if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit
                || ffmpeg.exitCode() != 0) {
                servicelog::write(QStringLiteral("ffmpeg could not make %1: %2")
                                      .arg(job.path, QString::fromLocal8Bit(ffmpeg.readAllStandardError()).trimmed()));
                // After a timeout ffmpeg is still running; if it has already ended this does
                // nothing.
                ffmpeg.kill();
                QFile::remove(partial);
                // One failed job does not stop the others.
                continue;
            }
            QFile::rename(partial, target);
            if (!cached.isEmpty()) {
                // Another service may fill the cache at the same moment: copy, then rename.
                QDir().mkpath(cacheDir_);
                // The process id keeps two services from writing the same temporary file.
                const QString temporary
                    = cached + QStringLiteral(".tmp-") + QString::number(QCoreApplication::applicationPid());
                // QFile::rename does not replace an existing file. If another service stored the
                // clip first, its copy stays and this temporary one is removed.
                if (QFile::copy(target, temporary) && !QFile::rename(temporary, cached))
                    QFile::remove(temporary);
            }
        }
    };
    // The calling thread works too, which makes two. The join must come before the return because
    // the worker uses `next` and `jobs` by reference.
    std::thread helper(worker);
    worker();
    helper.join();
}

} // namespace demo
