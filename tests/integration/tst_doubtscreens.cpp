// The doubt screens in the real window against qor-service, by clicks from the
// login screen: a student's lists by filter and a conversation without the
// composer, the playback dialog of an attached clip, the narrow form's picture
// through the cropper, and a teacher's list, attachments and reply, after
// which the composer hides.
#include "core/paths.h"
#include "doubts/doubtsprovider.h"
#include "kit/navigator.h"
#include "platform/filefolders.h"
#include "root/appentry.h"
#include "root/myapp.h"
#include "session/session.h"
#include "support/qorservice.h"
#include "support/windowdriver.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QImage>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

class DoubtScreensTest : public QObject
{
    Q_OBJECT
    QorService service{{"--seed", "demo", "--enable-faults"}};
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    WindowDriver w;

    DoubtsProvider* doubts() { return MyApp::instance()->provider<DoubtsProvider>(); }
    QString text(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }
    QQuickItem* card(const QString& message) { return w.onPage("doubtCard:" + message); }
    QString messageBarText() { return Navigator::instance()->messageBar()->text(); }
    // With QOR_TEST_SHOTS set to a folder, the window as it is now, as NAME-WIDTH.png.
    void shot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("QOR_TEST_SHOTS");
        if (folder.isEmpty())
            return;
        QTRY_VERIFY(!w.stack->property("busy").toBool()); // not half-way through a page's arrival
        w.window->grabWindow().save(QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(w.window->width()));
    }

    // The file dialog that is open (Qt's own, drawn in the window here), or null.
    QObject* fileDialog() const
    {
        const QList<QQuickItem*> layer = w.overlay() ? w.overlay()->childItems() : QList<QQuickItem*>{};
        for (QQuickItem* item : layer) {
            QObject* popup = item->parent();
            if (popup && popup->inherits("QQuickFileDialogImpl") && popup->property("opened").toBool())
                return popup;
        }
        return nullptr;
    }
    // The folder the open file dialog shows.
    QString fileDialogFolder()
    {
        QObject* dialog = nullptr;
        [&] { QTRY_VERIFY(dialog = fileDialog()); }();
        return dialog ? dialog->property("currentFolder").toUrl().toLocalFile() : QString();
    }
    // The file dialog that is open (Qt's own, drawn in the window here) takes
    // the file the way a user's choice and "Open" give it; an empty path cancels.
    void choose(const QString& path)
    {
        QObject* dialog = nullptr;
        QTRY_VERIFY(dialog = fileDialog());
        if (path.isEmpty()) {
            QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
        } else {
            QVERIFY(dialog->setProperty("selectedFile", QUrl::fromLocalFile(path)));
            QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        }
        QTRY_VERIFY(!w.popupShown());
    }

    void signIn(const QString& mobile, const QString& password)
    {
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("LoginWEB"), 15000);
        w.type(w.onPage("mobileField"), mobile);
        w.type(w.onPage("passwordField"), password);
        w.click(w.onPage("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("dashboardWEB"), 10000);
    }

    // The item of that name lies within the playback dialog's frame.
    void insideTheDialog(const QString& name)
    {
        QQuickItem* item = w.anywhere(name);
        QQuickItem* content = w.anywhere("recordAudioPlayDialog");
        QVERIFY(item && content && content->parentItem());
        const QRectF frame = content->parentItem()->mapRectToScene(content->parentItem()->boundingRect());
        const QRectF shown = item->mapRectToScene(item->boundingRect());
        QVERIFY2(frame.contains(shown),
                 qPrintable(QStringLiteral("%1 at %2..%3 in a dialog at %4..%5")
                                .arg(name)
                                .arg(shown.left())
                                .arg(shown.right())
                                .arg(frame.left())
                                .arg(frame.right())));
    }

private slots:
    void cleanup() { w.verifyNoScriptErrors(); }

    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        QCOMPARE(appMain(&engine,
                         {"--profile", profile.path(), "--base-url", service.baseUrl(), "--client-key",
                          service.clientKey()}),
                 0);
        QVERIFY(w.attach(engine));
        w.window->resize(1280, 760);
    }

    void studentListsAndConversation()
    {
        signIn("9876543210", "student123");
        w.click(w.onPage("doubtsEntry"));
        // The home loaded the student's own doubts: unresolved, newest first.
        QTRY_VERIFY_WITH_TIMEOUT(card("How do I find the number of moles in 36 g of water? I recorded my working."),
                                 10000);
        QVERIFY(!card("Why does a passenger lurch forward when a bus brakes suddenly?"));
        QVERIFY(!card("What is total internal reflection and where is it used?")); // a classmate's
        // A student's own cards do not name the student.
        QQuickItem* own = card("How do I find the number of moles in 36 g of water? I recorded my working.");
        QVERIFY(itemtree::firstNamed(own, "doubtStudent", false));
        QVERIFY(!itemtree::firstNamed(own, "doubtStudent"));

        w.click(w.onPage("filter_Resolved"));
        QTRY_VERIFY_WITH_TIMEOUT(card("Why does a passenger lurch forward when a bus brakes suddenly?"), 10000);
        QTRY_VERIFY(!card("How do I find the number of moles in 36 g of water? I recorded my working."));
        QCOMPARE(text(itemtree::firstNamed(card("Why does a passenger lurch forward when a bus brakes suddenly?"),
                                           "doubtProgress")),
                 QStringLiteral("Resolved"));

        // A student reads the conversation but never gets the composer.
        w.click(card("Why does a passenger lurch forward when a bus brakes suddenly?"));
        QTRY_COMPARE(w.page(), QStringLiteral("ChatDoubtList"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("replyBubble"), 10000);
        QVERIFY(w.onPage("studentBubble"));
        QVERIFY(!w.onPage("replyComposer"));
        w.click(w.onPage("appBarBack"));
        QTRY_COMPARE(w.page(), QStringLiteral("dashboardWEB"));
        QTRY_VERIFY_WITH_TIMEOUT(card("Why does a passenger lurch forward when a bus brakes suddenly?"), 10000);
    }

    // The clip's dialog: a fresh player when it opens, "Pause" once playing,
    // and the player released when it closes.
    void playbackDialog()
    {
        w.click(w.onPage("filter_Unresolved"));
        const QString moles
            = QStringLiteral("How do I find the number of moles in 36 g of water? I recorded my working.");
        QTRY_VERIFY_WITH_TIMEOUT(card(moles), 10000);
        w.click(itemtree::firstNamed(card(moles), "audioChip"));
        QTRY_VERIFY(w.anywhere("recordAudioPlayDialog"));
        QVERIFY(doubts()->audioPlayer());
        QCOMPARE(text(w.anywhere("playbackTitle")), QStringLiteral("Start Audio"));
        QVERIFY(text(w.anywhere("playbackTime")).startsWith(QStringLiteral("0:00")));
        insideTheDialog("startButton");
        shot("playback-dialog");
        w.click(w.anywhere("startButton"));
        QTRY_COMPARE(text(w.anywhere("playbackTitle")), QStringLiteral("Pause Audio"));
        insideTheDialog("pauseButton");
        QVERIFY(doubts()->audioPlayer()->source().toString().startsWith(service.origin() + "/files/"));
        QTest::keyClick(w.window, Qt::Key_Escape);
        QTRY_VERIFY(!w.anywhere("recordAudioPlayDialog"));
        QVERIFY(!doubts()->audioPlayer());
    }

    // The ask form by clicks: the subject from its sheet, the comment, a PDF,
    // the recording dialog closed by a recorder that fails, its "Send" before any
    // recording, then "Submit".
    void askADoubt()
    {
        // Subjects the service could not give: the error display, which
        // pulled down loads them again; then the form, which does the same.
        QVERIFY(service.injectFault("/subjects", "http-500"));
        w.click(w.onPage("tab_Ask Doubt"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("subjectsError"), 10000);
        QVERIFY(!w.onPage("AskDoubtSectionWEB"));
        w.pull(w.onPage("subjectsErrorPane"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("AskDoubtSectionWEB"), 10000); // shown once the subjects are in
        QVERIFY(!w.onPage("subjectsError"));
        const int subjectLoads = int(service.requests("/subjects", 100).size());
        w.pull(w.onPage("AskDoubtSectionWEB"));
        QTRY_COMPARE_WITH_TIMEOUT(int(service.requests("/subjects", 100).size()), subjectLoads + 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("AskDoubtSectionWEB"), 10000);
        QCOMPARE(text(w.onPage("subjectSelectorText")), QStringLiteral("Select Subject"));
        w.click(w.onPage("submitDoubt"));
        QTRY_COMPARE(Navigator::instance()->messageBar()->text(), QStringLiteral("please select subject"));

        w.click(w.onPage("subjectSelector"));
        QTRY_VERIFY(w.anywhere("subject:Mechanics"));
        w.click(w.anywhere("subject:Mechanics"));
        QTRY_COMPARE(text(w.onPage("subjectSelectorText")), QStringLiteral("Mechanics"));

        w.click(w.onPage("addAudio"));
        QTRY_VERIFY(w.anywhere("recordAudioDialog"));
        QCOMPARE(text(w.anywhere("elapsedTime")), QStringLiteral("0:00:00"));
        const bool noMicrophone = QMediaDevices::defaultAudioInput().isNull();
        if (!noMicrophone) {
            w.click(w.anywhere("recordButton"));
            QTRY_VERIFY(w.anywhere("stopRecordingButton"));
            w.click(w.anywhere("stopRecordingButton"));
            QTRY_VERIFY(w.anywhere("playButton"));
            w.click(w.anywhere("cancelRecording"));
            QTRY_VERIFY(!w.anywhere("recordAudioDialog"));
            w.click(w.onPage("addAudio"));
            QTRY_VERIFY(w.anywhere("recordAudioDialog"));
        }
        {
            // A recorder that fails, for want of a microphone or of a folder to
            // write to (a file stands where the documents folder belongs): the
            // dialog closes and the message bar says why.
            const QString documents = paths::ensure(paths::documents());
            QVERIFY(QDir().rename(documents, documents + ".away"));
            QFile inTheWay(documents);
            QVERIFY(inTheWay.open(QIODevice::WriteOnly));
            inTheWay.close();
            w.click(w.anywhere("recordButton"));
            QTRY_COMPARE(Navigator::instance()->messageBar()->text(),
                         noMicrophone ? QStringLiteral("No microphone was found. Connect one and try again.")
                                      : QStringLiteral("The recording could not be saved."));
            QTRY_VERIFY(!w.anywhere("recordAudioDialog"));
            QVERIFY(QFile::remove(documents));
            QVERIFY(QDir().rename(documents + ".away", documents));
            w.click(w.onPage("addAudio"));
            QTRY_VERIFY(w.anywhere("recordAudioDialog"));
        }
        w.click(w.anywhere("sendRecording")); // nothing recorded: stays open, attaches nothing
        QVERIFY(w.anywhere("recordAudioDialog"));
        QVERIFY(doubts()->audioFileName().isEmpty());
        w.click(w.anywhere("cancelRecording"));
        QTRY_VERIFY(!w.anywhere("recordAudioDialog"));

        QTemporaryDir dir;
        QFile pdf(dir.filePath("friction.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n");
        pdf.close();
        // The file dialog opens in the documents' folder the first time.
        w.click(w.onPage("addPdf"));
        QCOMPARE(fileDialogFolder(), FileFolders::firstFolder(FileFolders::Documents));
        choose(pdf.fileName());
        QTRY_VERIFY(w.onPage("attachment_pdf"));
        w.type(w.onPage("commentField"), "Why does friction not depend on area?");
        shot("ask-doubt-attachments");
        w.click(w.onPage("submitDoubt"));
        QTRY_COMPARE_WITH_TIMEOUT(service.requests("/add-doubt").size(), 1, 10000);
        // The holder clears the form after a doubt was taken.
        QTRY_COMPARE(text(w.onPage("subjectSelectorText")), QStringLiteral("Select Subject"));
        QVERIFY(!w.onPage("attachment_pdf"));
        QCOMPARE(service.requests("/add-doubt").at(0)["fields"].toArray().at(6)["file_name"].toString(),
                 QStringLiteral("friction.pdf"));

        // The next one opens where the last file was taken.
        w.click(w.onPage("addPdf"));
        QCOMPARE(fileDialogFolder(), dir.path());
        choose({});

        w.click(w.onPage("tab_My Doubt"));
        QTRY_VERIFY_WITH_TIMEOUT(card("Why does friction not depend on area?"), 10000);
    }

    // The narrow form's "Add Photo": the gallery, then the cropper, whose frame
    // the user drags before confirming. Once a picture is attached, nothing
    // that fails or is cancelled on the way replaces it.
    void narrowPhotoThroughTheCropper()
    {
        w.window->resize(400, 760);
        QTRY_VERIFY(w.onPage("doubtTab"));
        w.click(w.onPage("doubtTab"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("tab_Ask Doubt"), 10000);
        w.click(w.onPage("tab_Ask Doubt"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("AskDoubtSection"), 10000);
        QVERIFY(!w.onPage("attachment_image"));
        const auto pickFrom = [this](const char* source) {
            w.click(w.onPage("addPhoto"));
            QTRY_VERIFY(w.anywhere("imageSourceCamera"));
            QVERIFY(w.anywhere("imageSourceGallery"));
            w.click(w.anywhere(source));
            QTRY_VERIFY(!w.anywhere("imageSourceSheet")); // the holder closed the sheet
        };

        // Left half red, right half green: the first frame is the centred
        // square, half of each.
        QTemporaryDir dir;
        const QString picture = dir.filePath("board.png");
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < 100; ++y) {
            for (int x = 100; x < 200; ++x)
                image.setPixelColor(x, y, Qt::green);
        }
        QVERIFY(image.save(picture));

        pickFrom("imageSourceGallery");
        choose(picture);
        QTRY_COMPARE(w.page(), QStringLiteral("ImageCropper"));
        QCOMPARE(text(w.onPage("appBarTitle")), QStringLiteral("Image Cropper"));
        QTRY_VERIFY(w.onPage("cropSquare"));

        // Dragged far to the right, the frame stops at the picture's edge: all
        // green. (The page stack takes no input while a page comes in.)
        QTRY_VERIFY(!w.stack->property("busy").toBool());
        QQuickItem* square = w.onPage("cropSquare");
        const QPoint from = square->mapToScene(square->boundingRect().center()).toPoint();
        QTest::mousePress(w.window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(w.window, from + QPoint(step * 30, 0));
        QTest::mouseRelease(w.window, Qt::LeftButton, {}, from + QPoint(180, 0));
        w.click(w.onPage("cropConfirm"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("AskDoubtSection"), 10000);

        const QString cropped = doubts()->attachments().image;
        QVERIFY(!cropped.isEmpty() && cropped != picture);
        QTRY_VERIFY(w.onPage("attachment_image"));
        QCOMPARE(text(w.onPage("attachmentName_image")), QFileInfo(cropped).fileName());
        const QImage out(cropped);
        QCOMPARE(out.size(), QSize(100, 100));
        QVERIFY2(out.pixelColor(5, 50).green() > 200 && out.pixelColor(5, 50).red() < 60,
                 qPrintable(out.pixelColor(5, 50).name()));
        QVERIFY(QFile::exists(picture));

        // No camera on this machine says so (one that is there opens its page).
        pickFrom("imageSourceCamera");
        if (QMediaDevices::videoInputs().isEmpty()) {
            QTRY_COMPARE(messageBarText(), QStringLiteral("No camera was found."));
        } else {
            QTRY_COMPARE(w.page(), QStringLiteral("CameraCapture"));
            w.click(w.onPage("appBarBack"));
            QTRY_VERIFY(w.onPage("AskDoubtSection"));
        }
        QCOMPARE(doubts()->attachments().image, cropped);

        pickFrom("imageSourceGallery");
        choose({}); // cancelled
        QVERIFY(w.onPage("AskDoubtSection"));
        QCOMPARE(doubts()->attachments().image, cropped);

        const QString notAPicture = dir.filePath("notes.png");
        QFile notes(notAPicture);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("Snell's law: n1 sin a = n2 sin b\n");
        notes.close();
        pickFrom("imageSourceGallery");
        choose(notAPicture);
        QTRY_COMPARE(messageBarText(), QStringLiteral("The picture could not be read."));
        QVERIFY(w.onPage("AskDoubtSection"));
        QCOMPARE(doubts()->attachments().image, cropped);

        pickFrom("imageSourceGallery");
        choose(picture);
        QTRY_COMPARE(w.page(), QStringLiteral("ImageCropper"));
        w.click(w.onPage("appBarBack"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("AskDoubtSection"), 10000);
        QCOMPARE(doubts()->attachments().image, cropped);

        w.click(w.onPage("delete_image"));
        QTRY_VERIFY(!w.onPage("attachment_image"));
    }

    void teacherReplies()
    {
        // Tall enough for the optics card, the third, with the student's name on each card.
        w.window->resize(1280, 900);
        MyApp::instance()->session()->signOut(Session::Exit::removeAllPages);
        signIn("9876543211", "teacher123");
        w.click(w.onPage("doubtsEntry"));
        const QString optics = QStringLiteral("What is total internal reflection and where is it used?");
        QTRY_VERIFY_WITH_TIMEOUT(card(optics), 10000);
        // The teacher's card names the student who asked, under the subject.
        QQuickItem* student = itemtree::firstNamed(card(optics), "doubtStudent");
        QVERIFY(student);
        QCOMPARE(text(student), QStringLiteral("Rohan Das"));
        QVERIFY(student->y() > itemtree::firstNamed(card(optics), "doubtSubject")->y());
        w.click(card(optics));
        QTRY_COMPARE(w.page(), QStringLiteral("ChatDoubtList"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("replyComposer"), 10000);
        const int before = int(doubts()->replyList().value_or(QList<ChatDoubltListRes>()).size());

        // The attachment button's sheet: each tile closes it, then opens its own way in.
        w.click(w.onPage("attachButton"));
        QTRY_VERIFY(w.anywhere("attach_audio"));
        w.click(w.anywhere("attach_audio"));
        QTRY_VERIFY(w.anywhere("recordAudioDialog"));
        QTRY_VERIFY(!w.anywhere("chatAttachmentSheet"));
        w.click(w.anywhere("cancelRecording"));
        QTRY_VERIFY(!w.anywhere("recordAudioDialog"));

        w.click(w.onPage("attachButton"));
        QTRY_VERIFY(w.anywhere("attach_photo"));
        w.click(w.anywhere("attach_photo"));
        QTRY_VERIFY(w.anywhere("imageSourceSheet"));
        QTRY_VERIFY(!w.anywhere("chatAttachmentSheet"));
        w.click(w.anywhere("sheetCloseButton"));
        QTRY_VERIFY(!w.anywhere("imageSourceSheet"));

        QTemporaryDir dir;
        QFile pdf(dir.filePath("snell.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n");
        pdf.close();
        w.click(w.onPage("attachButton"));
        QTRY_VERIFY(w.anywhere("attach_pdf"));
        w.click(w.anywhere("attach_pdf"));
        choose(pdf.fileName());
        QTRY_COMPARE(doubts()->pdfFileName(), QStringLiteral("snell.pdf"));

        w.type(w.onPage("replyField"), "It happens beyond the critical angle.");
        shot("teacher-composer-pdf");
        w.click(w.onPage("sendReply"));
        QTRY_COMPARE_WITH_TIMEOUT(int(doubts()->replyList().value_or(QList<ChatDoubltListRes>()).size()), before + 1,
                                  10000);
        QTRY_VERIFY(w.onPage("chatEntry:It happens beyond the critical angle."));
        // One reply per opening: the composer is gone until the page opens again.
        QVERIFY(!w.onPage("replyComposer"));
        QCOMPARE(service.requests("/add-doubt-reply").size(), 1);
        QCOMPARE(service.requests("/add-doubt-reply").at(0)["fields"].toArray().at(5)["file_name"].toString(),
                 QStringLiteral("snell.pdf"));
    }
};

QTEST_MAIN(DoubtScreensTest)
#include "tst_doubtscreens.moc"
