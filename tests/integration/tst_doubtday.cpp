// A doubt from asking to answer, by clicks in the real window against
// qor-service, with a sound server of the test's own as the microphone: the
// student asks with a cropped picture, a PDF and a recorded voice note, finds
// it under "Unresolved", opens the conversation and plays the clip; the teacher
// finds it and replies with text and a cropped picture; the student reads the
// reply.
#include "core/paths.h"
#include "doubts/doubtsprovider.h"
#include "kit/navigator.h"
#include "root/appentry.h"
#include "root/myapp.h"
#include "session/session.h"
#include "support/a11ycheck.h"
#include "support/qorservice.h"
#include "support/soundserver.h"
#include "support/windowdriver.h"

#include <QJsonArray>
#include <QMediaPlayer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

// The slots are the steps of one story and run in the order they are declared, on one service, one
// window and one profile. Each step relies on the one before: the doubt asked in the first is
// opened in the second, answered in the third and read as resolved in the last. They cannot be
// reordered or run singly.
class DoubtDayTest : public QObject
{
    Q_OBJECT
    SoundServer sound;
    QorService service{{"--seed", "demo", "--enable-faults"}};
    QTemporaryDir profile;
    QTemporaryDir files;
    // Members are destroyed in reverse order, so the engine and its window go before the folders,
    // the service and the sound server that the application uses.
    QQmlApplicationEngine engine;
    WindowDriver w;
    // The question and the answer are also search keys: cards and conversation entries are found
    // by names such as "doubtCard:" followed by this text. The text must therefore differ from
    // that of the seeded doubts.
    const QString question = QStringLiteral("Why is the image of a candle in a spoon upside down?");
    const QString answer = QStringLiteral("The spoon is a concave mirror; see the ray diagram.");

    DoubtsProvider* doubts() { return MyApp::instance()->provider<DoubtsProvider>(); }
    // A missing item gives an empty string, so a polling comparison can start before the item
    // exists.
    QString text(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

    // The helper waits for the wide pages, LoginWEB and dashboardWEB, so the window must have its
    // wide size when it is called.
    void signIn(const QString& mobile, const QString& password)
    {
        // The long wait covers the application's start as well as the return to the login page
        // after a sign-out.
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("LoginWEB"), 15000);
        w.type(w.onPage("mobileField"), mobile);
        w.type(w.onPage("passwordField"), password);
        w.click(w.onPage("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("dashboardWEB"), 10000);
    }

    // Hands a file to the open file dialog the way the user's choice and
    // "Open" do.
    void choose(const QString& path)
    {
        QObject* dialog = nullptr;
        QTRY_VERIFY([&] {
            // The overlay's children are the visible items of popups, and the popup itself is the
            // item's QObject parent. The search is repeated at each poll because the dialog takes
            // a moment to open.
            const QList<QQuickItem*> layer = w.overlay() ? w.overlay()->childItems() : QList<QQuickItem*>{};
            for (QQuickItem* item : layer) {
                QObject* popup = item->parent();
                if (popup && popup->inherits("QQuickFileDialogImpl") && popup->property("opened").toBool())
                    dialog = popup;
            }
            return dialog != nullptr;
        }());
        // setProperty returns true only for a property the class declares, so a dialog without
        // selectedFile fails here and not later with an empty choice.
        QVERIFY(dialog->setProperty("selectedFile", QUrl::fromLocalFile(path)));
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        // The next click would land on the dialog while it is still closing. If it stays, the
        // message lists the popups that are shown.
        QTRY_VERIFY2(!w.popupShown(), qPrintable(w.shownPopups().join(QStringLiteral("; "))));
    }

    // From the image source sheet through the gallery and the cropper, whose
    // first frame is kept.
    void cropPicture(const QString& picture, const QString& backOn)
    {
        QTRY_VERIFY(w.anywhere("imageSourceGallery"));
        w.click(w.anywhere("imageSourceGallery"));
        choose(picture);
        QTRY_COMPARE(w.page(), QStringLiteral("ImageCropper"));
        // The cropper has to finish sliding in before it takes the click.
        QTRY_VERIFY(!w.stack->property("busy").toBool());
        w.click(w.onPage("cropConfirm"));
        // The crop is made before the page closes, hence the longer wait. The page to return to
        // depends on the caller: "tabs" for the narrow form, ChatDoubtList for the teacher's
        // reply.
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), backOn, 10000);
    }

    // With QOR_TEST_SHOTS set to a folder, the window as it is now, as NAME-WIDTH.png.
    // Every actionable item the window shows has a name a screen reader reads.
    void verifyNamed(const QString& where) const
    {
        // All the unnamed items are gathered first, so that one failure names every one of them
        // together with the place.
        const QStringList unnamed = a11ycheck::unnamed(w.window->contentItem());
        QVERIFY2(unnamed.isEmpty(), qPrintable(where + ": " + unnamed.join(QStringLiteral("; "))));
    }

    // Saves the window as a picture for a person to look at; nothing is compared. With the folder
    // "out" and a width of 400, "ask-doubt-attachments" becomes out/ask-doubt-attachments-400.png.
    // Without QOR_TEST_SHOTS it does nothing.
    void shot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("QOR_TEST_SHOTS");
        if (folder.isEmpty())
            return;
        QTRY_VERIFY(!w.stack->property("busy").toBool()); // not half-way through a page's arrival
        w.window->grabWindow().save(QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(w.window->width()));
    }

    QString picture(const QString& name, QColor colour)
    {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = files.filePath(name);
        // An empty path tells the caller that the picture could not be written.
        return image.save(path) ? path : QString();
    }

private slots:
    // Qt Test calls this after every slot, so a script error in the window is reported against the
    // step that caused it.
    void cleanup() { w.verifyNoScriptErrors(); }

    void initTestCase()
    {
        // The sound server and the service come up before the application, which needs the one as
        // its microphone and the address and key of the other on its command line.
        QVERIFY2(sound.start(), qPrintable(sound.error()));
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        // appMain returns once the window is set up, without running the event loop. The waits in
        // the tests keep the loop turning from here on.
        QCOMPARE(appMain(&engine,
                         {"--profile", profile.path(), "--base-url", service.baseUrl(), "--client-key",
                          service.clientKey()}),
                 0);
        QVERIFY(w.attach(engine));
        w.window->resize(1280, 760);
    }

    void studentAsks()
    {
        signIn("9876543210", "student123");
        // The student signs in at the wide size, as signIn requires, and only then is the window
        // narrowed to reach the tabs of the small layout.
        w.window->resize(400, 760);
        QTRY_VERIFY(w.onPage("doubtTab"));
        w.click(w.onPage("doubtTab"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("tab_Ask Doubt"), 10000);
        w.click(w.onPage("tab_Ask Doubt"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("AskDoubtSection"), 10000);
        verifyNamed(QStringLiteral("ask a doubt"));

        w.click(w.onPage("subjectSelector"));
        // The list of subjects opens outside the page, so it is searched for in the whole window
        // and not with onPage.
        QTRY_VERIFY(w.anywhere("subject:Optics"));
        w.click(w.anywhere("subject:Optics"));
        QTRY_COMPARE(text(w.onPage("subjectSelectorText")), QStringLiteral("Optics"));
        w.type(w.onPage("commentField"), question);

        w.click(w.onPage("addPhoto"));
        const QString spoon = picture("spoon.png", Qt::darkCyan);
        cropPicture(spoon, QStringLiteral("tabs"));
        QTRY_VERIFY(w.onPage("attachment_image"));
        // The crop is a scratch file of the run, the user's alone.
        const QString crop = doubts()->attachments().image;
        QCOMPARE(QFileInfo(crop).path(), paths::temp());
        // On Unix, Qt reports the owner's rights a second time as those of the current user, so
        // this is read and write for the owner and nothing for group or others.
        QCOMPARE(QFileInfo(crop).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

        QFile pdf(files.filePath("ray-diagram.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n");
        // Closing writes the bytes out, so the file is complete when the dialog hands it over.
        pdf.close();
        w.click(w.onPage("addPdf"));
        choose(pdf.fileName());
        QTRY_VERIFY(w.onPage("attachment_pdf"));

        // Two seconds of the tone, then "Send".
        w.click(w.onPage("addAudio"));
        QTRY_VERIFY(w.anywhere("recordAudioDialog"));
        w.click(w.anywhere("recordButton"));
        QTRY_VERIFY(w.anywhere("stopRecordingButton"));
        // The dialog's own clock decides when two seconds have been recorded. A fixed pause would
        // come out short when the recorder is slow to start.
        QTRY_COMPARE_WITH_TIMEOUT(text(w.anywhere("elapsedTime")), QStringLiteral("0:00:02"), 15000);
        shot("record-audio-recording");
        w.click(w.anywhere("stopRecordingButton"));
        QTRY_VERIFY_WITH_TIMEOUT(w.anywhere("playButton"), 15000);
        shot("record-audio-recorded");
        w.click(w.anywhere("sendRecording"));
        QTRY_VERIFY(!w.anywhere("recordAudioDialog"));
        QTRY_VERIFY(w.onPage("attachment_audio"));
        QVERIFY(doubts()->audioFileName().startsWith(QStringLiteral("recording")));
        shot("ask-doubt-attachments");

        w.click(w.onPage("submitDoubt"));
        QTRY_COMPARE_WITH_TIMEOUT(service.requests("/add-doubt").size(), 1, 10000);
        // The form empties once the doubt has been accepted, so the request's fields are read
        // after the sending is over.
        QTRY_VERIFY(!w.onPage("attachment_image"));
        QStringList sent;
        // Only the file parts have a file_name, so the text fields are passed over. Each file is
        // noted as its field and the last part of its name, for instance "doubt_pdf@pdf".
        for (const QJsonValue& f : service.requests("/add-doubt").at(0)["fields"].toArray()) {
            if (f["file_name"].isString())
                sent << f["name"].toString() + "@" + f["file_name"].toString().section('.', -1);
        }
        // The order is that of the request, not of the clicks: the PDF was added before the
        // recording but comes last. The picture was chosen as a PNG and leaves the cropper as a
        // JPG.
        QCOMPARE(sent, QStringList({"doubt_image@jpg", "doubt_audio@aac", "doubt_pdf@pdf"}));
        // Sent: the crop has served its turn; the user's picture and the
        // voice note stay, and no partial recording is left beside it.
        QTRY_VERIFY(!QFile::exists(crop));
        QVERIFY(QFile::exists(spoon));
        // Hidden files are listed too, so that a leftover partial recording under a dotted name
        // would raise the count above one.
        QCOMPARE(QDir(paths::documents()).entryList(QDir::Files | QDir::Hidden).filter("recording").size(), 1);
    }

    void studentFindsItAndPlaysTheClip()
    {
        w.click(w.onPage("tab_My Doubt"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("doubtCard:" + question), 10000);
        // The progress text is looked up inside this card, since other doubts on the list have one
        // of the same name.
        QCOMPARE(text(itemtree::firstNamed(w.onPage("doubtCard:" + question), "doubtProgress")),
                 QStringLiteral("Unresolved"));
        w.click(w.onPage("doubtCard:" + question));
        QTRY_COMPARE(w.page(), QStringLiteral("ChatDoubtList"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("chatEntry:" + question), 10000);
        verifyNamed(QStringLiteral("conversation"));
        QTRY_VERIFY(!w.stack->property("busy").toBool()); // no input while the page comes in
        QQuickItem* entry = w.onPage("chatEntry:" + question);
        QVERIFY(itemtree::firstNamed(entry, "entry_image"));
        QVERIFY(itemtree::firstNamed(entry, "entry_pdf"));
        QQuickItem* audio = itemtree::firstNamed(entry, "entry_audio");
        w.click(audio);
        QTRY_VERIFY(w.anywhere("recordAudioPlayDialog"));
        w.click(w.anywhere("startButton"));
        QTRY_COMPARE(text(w.anywhere("playbackTitle")), QStringLiteral("Pause Audio"));
        QTRY_COMPARE_WITH_TIMEOUT(doubts()->audioPlayer()->mediaStatus(), QMediaPlayer::BufferedMedia, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(doubts()->audioPlayer()->position() > 0, 10000); // the clip really plays
        // How far it has played, of the clip's own length: the recorder's clock
        // showed two seconds, but a loaded machine may have written a little less.
        QTRY_VERIFY(doubts()->audioPlayer()->duration() > 0);
        // The duration is in milliseconds and the division drops the rest: 2040 gives 2, while
        // 1980 gives 1.
        const qint64 length = doubts()->audioPlayer()->duration() / 1000;
        // The pattern below has room for one digit of seconds, so the length must not go past 9.
        QVERIFY2(length >= 1 && length <= 9, qPrintable(QString::number(length)));
        // For a length of 2 the pattern accepts "0:00 / 0:02" up to "0:09 / 0:02". The position
        // moves on while the test looks, so any single digit will do for it.
        const QRegularExpression played(QStringLiteral("^0:0[0-9] / 0:0%1$").arg(length));
        QTRY_VERIFY2(played.match(text(w.anywhere("playbackTime"))).hasMatch(),
                     qPrintable(text(w.anywhere("playbackTime"))));
        QTest::keyClick(w.window, Qt::Key_Escape);
        QTRY_VERIFY(!w.anywhere("recordAudioPlayDialog"));
        w.click(w.onPage("appBarBack"));
    }

    void teacherReplies()
    {
        // Back to the wide size before signing out, because signIn waits for LoginWEB and
        // dashboardWEB.
        w.window->resize(1280, 760);
        MyApp::instance()->session()->signOut(Session::Exit::removeAllPages);
        signIn("9876543211", "teacher123");
        w.click(w.onPage("doubtsEntry"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("doubtCard:" + question), 10000);
        w.click(w.onPage("doubtCard:" + question));
        QTRY_COMPARE(w.page(), QStringLiteral("ChatDoubtList"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("replyComposer"), 10000);
        verifyNamed(QStringLiteral("teacher's conversation"));

        w.click(w.onPage("attachButton"));
        QTRY_VERIFY(w.anywhere("attach_photo"));
        w.click(w.anywhere("attach_photo"));
        const QString diagram = picture("diagram.png", Qt::darkMagenta);
        cropPicture(diagram, QStringLiteral("ChatDoubtList"));
        QTRY_VERIFY(!doubts()->fileName().isEmpty());
        const QString crop = doubts()->attachments().image;
        // The crop is seen to exist before sending, so that its absence afterwards shows it was
        // removed and not that it was never written.
        QVERIFY(QFile::exists(crop));
        w.type(w.onPage("replyField"), answer);
        shot("teacher-composer-picture");
        w.click(w.onPage("sendReply"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("chatEntry:" + answer), 10000);
        // The one reply settles the doubt, and the composer goes away with it.
        QVERIFY(!w.onPage("replyComposer"));
        QTRY_VERIFY(!QFile::exists(crop));
        QVERIFY(QFile::exists(diagram));
    }

    void studentReadsTheReply()
    {
        MyApp::instance()->session()->signOut(Session::Exit::removeAllPages);
        signIn("9876543210", "student123");
        w.click(w.onPage("doubtsEntry"));
        // The teacher's reply resolved it.
        QTRY_VERIFY2_WITH_TIMEOUT(w.onPage("filter_Resolved"),
                                  qPrintable(QStringLiteral("page %1, doubts pane %2, kept tab %3, popups: %4")
                                                 .arg(w.page(), w.onPage("DoubtsIndexWEB") ? "shown" : "absent")
                                                 .arg(doubts()->property("savedTab").toInt())
                                                 .arg(w.shownPopups().join(QStringLiteral("; ")))),
                                  10000);
        verifyNamed(QStringLiteral("doubts list"));
        w.click(w.onPage("filter_Resolved"));
        // The list may be absent while it loads, so that is tested before its size. The next check
        // relies on it being filled, as its failure message reads the first entry.
        QTRY_VERIFY_WITH_TIMEOUT(doubts()->myDoubtList() && !doubts()->myDoubtList()->isEmpty(), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(w.onPage("doubtCard:" + question),
                                  qPrintable(doubts()->myDoubtList()->first().message.value_or(QString())), 10000);
        w.click(w.onPage("doubtCard:" + question));
        QTRY_COMPARE(w.page(), QStringLiteral("ChatDoubtList"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("chatEntry:" + answer), 10000);
        QQuickItem* reply = w.onPage("chatEntry:" + answer);
        QVERIFY(itemtree::firstNamed(reply, "replyBubble"));
        QVERIFY(itemtree::firstNamed(reply, "entry_image"));
        // A doubt that has its answer offers the student no composer either.
        QVERIFY(!w.onPage("replyComposer"));
        shot("student-reads-reply");
    }
};

// QTEST_MAIN creates the application object before the test object, which the engine among the
// members needs.
QTEST_MAIN(DoubtDayTest)
#include "tst_doubtday.moc"
