#pragma once

#include "doubts/doubtsheet.h"

#include <QObject>
#include <QRect>
#include <QSet>
#include <QString>
#include <QUrl>

// The files a doubt or a reply takes along: a picture, a PDF and a voice
// note, and the way a picture comes in (the camera or the user's files,
// then the square cropper).
//
// Camera shots and cropped pictures are files of ours in the run's scratch
// folder. Each is removed as soon as nothing needs it any more: the shot
// once it is cropped or dropped, the crop once it is sent, removed, replaced
// or cleared; whatever is left goes with the attachments. Files of the
// user's are never removed.
class DoubtAttachments : public QObject
{
    Q_OBJECT
public:
    explicit DoubtAttachments(QObject* parent = nullptr) : QObject(parent) {}
    ~DoubtAttachments() override;

    const doubtsheet::Attachments& files() const { return m_files; }
    bool any() const { return m_files.any(); }

    void setImage(const QString& path);
    void setPdf(const QString& path);
    void setAudio(const QString& path);
    // All three go (a doubt or a reply was sent, or the form was cleared).
    void clear();

    // Closes the sheet and the keyboard, then takes one picture from the
    // camera ("camera") or the gallery (anything else) to the cropper. A
    // machine without a camera says so; nothing is attached until the cropper
    // is confirmed.
    void pickImage(const QString& source);
    // The picture the gallery gave goes to the cropper; a cancelled pick gives nothing.
    void cropImage(const QUrl& file);
    // The camera's shot goes to the cropper, which takes the camera page's place.
    void cropCameraShot(const QString& path);
    // Where the camera writes its next shot: a new empty owner-only file in
    // the run's scratch folder; empty when none can be made.
    QString newCameraShot();
    // The camera page and the cropper page have closed: a shot they leave
    // behind is not needed any more.
    void cameraClosed(const QString& location);
    void cropperClosed(const QString& source);
    // The cropper's square (in the picture's own pixels) of `source`, as a new
    // file, becomes the picture and the cropper closes; a failure says why
    // and keeps the picture as it was.
    bool attachCroppedImage(const QString& source, const QRect& square);

signals:
    void changed();

private:
    void openCropper(const QString& path, bool replacePage);
    void dropScratch(const QString& path);

    doubtsheet::Attachments m_files;
    QSet<QString> m_scratch;
    QString m_shotInCropper; // the shot the cropper shows (its camera page has gone)
};
