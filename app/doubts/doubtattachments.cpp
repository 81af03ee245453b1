/*
 * Holds the paths of the chosen picture, PDF and voice note, and leads a picture from the gallery
 * or the camera through the cropper page. A file made here enters m_scratch when it is created,
 * and dropScratch takes it out and deletes it, so a path outside that set is left on disk. A
 * camera shot passes from the camera page to the cropper; m_shotInCropper marks that handover so
 * that the closing camera page does not delete the cropper's input. Setters store the new path
 * before dropping the old one, because dropScratch spares whatever is the current picture.
 */
#include "doubts/doubtattachments.h"

#include "core/paths.h"
#include "doubts/imagecrop.h"
#include "kit/navigator.h"
#include "kit/utils.h"

#include <QCameraDevice>
#include <QFile>
#include <QMediaDevices>

DoubtAttachments::~DoubtAttachments()
{
    // The set still holds the current crop here, if there is one, so it is deleted along with any
    // shots left over.
    for (const QString& path : std::as_const(m_scratch))
        QFile::remove(path);
}

void DoubtAttachments::setImage(const QString& path)
{
    // The old path is copied before it is overwritten. Setting the same path again makes previous
    // equal to the current image, so dropScratch keeps the file.
    const QString previous = m_files.image;
    m_files.image = path;
    dropScratch(previous);
    emit changed();
}

void DoubtAttachments::setPdf(const QString& path)
{
    m_files.pdf = path;
    emit changed();
}

void DoubtAttachments::setAudio(const QString& path)
{
    m_files.audio = path;
    emit changed();
}

void DoubtAttachments::clear()
{
    // m_files has to be emptied first: while the image is still set, dropScratch would take it for
    // the picture in use and keep its file.
    const QString image = m_files.image;
    m_files = {};
    dropScratch(image);
    emit changed();
}

void DoubtAttachments::pickImage(const QString& source)
{
    Navigator* navigator = Navigator::instance();
    navigator->closeTopSheet();
    Utils::closeKeyboard();
    if (source != QLatin1String("camera")) {
        navigator->openDialog(QStringLiteral("ImageGalleryDialog"), {}, {});
        return;
    }
    // Checked before a shot file is made, so a machine without a camera leaves no empty file
    // behind.
    if (QMediaDevices::videoInputs().isEmpty()) {
        navigator->showErrorMessage(QStringLiteral("No camera was found."));
        return;
    }
    const QString shot = newCameraShot();
    if (shot.isEmpty()) {
        navigator->showErrorMessage(QStringLiteral("The camera could not take a picture."));
        return;
    }
    navigator->push(QStringLiteral("CameraCapture"), {{QStringLiteral("location"), shot}});
}

QString DoubtAttachments::newCameraShot()
{
    // The shot is only the cropper's input; the cropped copy is what is kept.
    // The camera writes into the file that is already there, so it stays
    // owner-only.
    const QString shot = paths::newTempFile(QStringLiteral("camera-XXXXXX.jpg"));
    if (!shot.isEmpty())
        m_scratch.insert(shot);
    return shot;
}

void DoubtAttachments::cameraClosed(const QString& location)
{
    // When the cropper has taken the page's place it still reads this shot, and cropperClosed
    // drops it later. A camera page left without a shot being taken over has its file removed
    // here.
    if (location != m_shotInCropper)
        dropScratch(location);
}

void DoubtAttachments::cropperClosed(const QString& source)
{
    if (source == m_shotInCropper)
        m_shotInCropper.clear();
    dropScratch(source);
}

void DoubtAttachments::dropScratch(const QString& path)
{
    // The order of the tests matters: m_scratch.remove both asks whether the file is ours and
    // forgets it, so it must run only once the path is known not to be the current picture. A
    // second call for the same path finds nothing and returns.
    if (path.isEmpty() || path == m_files.image || !m_scratch.remove(path))
        return;
    QFile::remove(path);
}

void DoubtAttachments::cropImage(const QUrl& file)
{
    // An empty URL is not a local file, so a cancelled pick ends here.
    if (file.isLocalFile())
        openCropper(file.toLocalFile(), false);
}

void DoubtAttachments::cropCameraShot(const QString& path)
{
    // Marked before the page is replaced, so that cameraClosed already finds the mark when the
    // camera page goes.
    if (m_scratch.contains(path))
        m_shotInCropper = path;
    openCropper(path, true);
}

void DoubtAttachments::openCropper(const QString& path, bool replacePage)
{
    if (imagecrop::pictureSize(path).isEmpty()) {
        Navigator::instance()->showErrorMessage(QStringLiteral("The picture could not be read."));
        return;
    }
    const QVariantMap properties{{QStringLiteral("source"), path}};
    if (replacePage)
        Navigator::instance()->replace(QStringLiteral("ImageCropper"), properties);
    else
        Navigator::instance()->push(QStringLiteral("ImageCropper"), properties);
}

bool DoubtAttachments::attachCroppedImage(const QString& source, const QRect& square)
{
    // The crop lives only until it is sent: a scratch file, not a document.
    const QString scratch = paths::temp();
    const imagecrop::Result result = scratch.isEmpty()
        ? imagecrop::Result{{}, QStringLiteral("The cropped picture could not be saved.")}
        : imagecrop::crop(source, square, scratch);
    if (!result.ok()) {
        Navigator::instance()->showErrorMessage(result.error);
        return false;
    }
    // Registered before setImage, so that a later replacement or clear recognises the crop as ours
    // and deletes it.
    m_scratch.insert(result.path);
    setImage(result.path);
    cropperClosed(source); // a camera shot has served its turn
    Navigator::instance()->pop();
    return true;
}
