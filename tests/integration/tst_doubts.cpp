// The doubts holder against the real service: the subjects of the ask form, a
// doubt sent with a picture and a PDF under their own names, the student's
// list by filter (newest first), the teacher's list in the service's order,
// a conversation and a teacher's reply that hides the composer and refreshes;
// what the tabs' taps load, which list a role reloads, what each page shows
// while its own list loads, and who is offered the composer.
#include "authtesting.h"
#include "core/paths.h"
#include "doubts/doubtsprovider.h"
#include "root/myapp.h"

#include <QCoroTask>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace authtesting;

namespace {

QStringList messages(const QList<DoubltListRes>& doubts)
{
    QStringList out;
    for (const DoubltListRes& d : doubts)
        out << d.message.value_or(QString());
    return out;
}

} // namespace

class DoubtsTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;
    QTemporaryDir m_files;
    QorService m_service{{"--seed", "demo", "--enable-faults"}};

    QString writePicture(const QString& name)
    {
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString path = m_files.filePath(name);
        return picture.save(path, "JPG") ? path : QString();
    }
    // What the camera does with the file the holder gives it.
    QString takeShot(DoubtsProvider& doubts)
    {
        const QString shot = doubts.newCameraShot();
        QImage picture(80, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return picture.save(shot, "JPG") ? shot : QString();
    }
    // The scratch files in this run's folder (its lock aside).
    static QStringList scratchLeft()
    {
        return QDir(paths::temp()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    int sent(const QString& path) { return int(m_service.requests(path, 100).size()); }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_files.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

private slots:
    void initTestCase()
    {
        paths::setRoot(m_root.path());
        QVERIFY2(m_service.isRunning(), qPrintable(m_service.error()));
        Navigator::instance()->attach();
        configure(m_service);
    }

    void init() { takeMessages(); }

    // The checks before anything is sent, in order.
    void askFormChecks()
    {
        QVERIFY(signIn(m_service, "9876543210", "student123"));
        DoubtsProvider doubts(session());
        QVERIFY(!result(doubts.submitDoubtTask()));
        QCOMPARE(takeMessages(), QList<Message>{error("please select subject")});
        doubts.onChangeSubject({{"id", 1}, {"name", "Mechanics"}});
        QVERIFY(!result(doubts.submitDoubtTask()));
        QCOMPARE(takeMessages(), QList<Message>{error("Please select a content type")});
        QCOMPARE(m_service.requests("/add-doubt").size(), 0);
    }

    // A doubt with a picture and a PDF: the fields in order, each file under its
    // own name; then it heads the unresolved list.
    void askWithAttachments()
    {
        QVERIFY(signIn(m_service, "9876543210", "student123"));
        DoubtsProvider doubts(session());
        QVERIFY(wait(doubts.getSubjectsTask()));
        QVERIFY(doubts.subjectList() && !doubts.subjectList()->isEmpty());
        const DropdownKeyValueRes subject = doubts.subjectList()->first();
        doubts.onChangeSubject(subject.toVariant());
        QCOMPARE(doubts.subjectName(), subject.name);

        const QString image = writeFile("incline.jpg", QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(2048, 'j'));
        const QString pdf = writeFile("working.pdf", "%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n");
        doubts.setImage(image);
        doubts.setPdf(pdf);
        QCOMPARE(doubts.fileName(), QStringLiteral("incline.jpg"));
        doubts.setCommentText(QStringLiteral("Why is the normal force less on an incline?"));
        QVERIFY(result(doubts.submitDoubtTask()));
        QCOMPARE(takeMessages(), QList<Message>{info("Your doubt has been submitted.")});
        // A sent doubt leaves an empty form.
        QVERIFY(!doubts.selectedSubjectId());
        QVERIFY(doubts.commentText().isEmpty());
        QVERIFY(!doubts.attachments().any());

        const QJsonObject sent = m_service.requests("/add-doubt").at(0).toObject();
        QStringList fields;
        for (const QJsonValue& f : sent["fields"].toArray())
            fields << f["name"].toString() + (f["file_name"].isString() ? "@" + f["file_name"].toString() : "");
        QCOMPARE(fields,
                 QStringList({"token", "message", "subject_id", "topic_id", "doubt_image@incline.jpg", "doubt_audio",
                              "doubt_pdf@working.pdf", "doubt_video"}));

        QVERIFY(result(doubts.getDoubtListTask(false)).status);
        QVERIFY(doubts.myDoubtList());
        QCOMPARE(doubts.myDoubtList()->first().message, QStringLiteral("Why is the normal force less on an incline?"));
        QVERIFY(doubts.myDoubtList()->first().doubtImage->endsWith(".jpg"));
        // Unresolved only, newest first.
        const QStringList unresolved = messages(*doubts.myDoubtList());
        QVERIFY(unresolved.indexOf("Can you explain why the limit of sin x / x is 1 as x approaches 0?")
                < unresolved.indexOf("How do I find the number of moles in 36 g of water? I recorded my working."));
        for (const DoubltListRes& d : *doubts.myDoubtList())
            QCOMPARE(d.progress, 0);

        doubts.setStateResolveList(1);
        QTRY_COMPARE(doubts.status(), Status::loaded);
        QVERIFY(doubts.myDoubtList());
        QCOMPARE(messages(*doubts.myDoubtList()),
                 QStringList{"Why does a passenger lurch forward when a bus brakes suddenly?"});
    }

    // The teacher sees every doubt of the held courses in the service's order,
    // reads a conversation and replies: the composer hides and the
    // conversation reloads with the reply.
    void teacherReplies()
    {
        QVERIFY(signIn(m_service, "9876543211", "teacher123"));
        DoubtsProvider doubts(session());
        QVERIFY(wait(doubts.getTeacherDoubtsTask()));
        QVERIFY(doubts.teacherDoubtList() && doubts.teacherDoubtList()->size() >= 4);
        // The service sends the newest first (the doubt asked above); kept as sent.
        QCOMPARE(doubts.teacherDoubtList()->first().message,
                 QStringLiteral("Why is the normal force less on an incline?"));
        QCOMPARE(doubts.teacherDoubtList()->last().message,
                 QStringLiteral("Why does a passenger lurch forward when a bus brakes suddenly?"));

        qint64 inertia = 0;
        for (const DoubltListRes& d : *doubts.teacherDoubtList())
            if (d.message->startsWith("Why does a passenger lurch"))
                inertia = d.id;
        QVERIFY(inertia);
        QVERIFY(wait(doubts.getChatDoubtListTask(inertia, "0")));
        QVERIFY(doubts.replyList());
        const int before = int(doubts.replyList()->size());
        QCOMPARE(doubts.replyList()->first().role, QStringLiteral("Student"));
        QCOMPARE(doubts.replyList()->at(1).role, QStringLiteral("Teacher"));

        // Spaces only pass the check and go out as an empty message.
        doubts.setReplyText(QStringLiteral("   "));
        doubts.setImage(writeFile("diagram.jpg", QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(512, 'd')));
        QVERIFY(result(doubts.submitReplyTypeMessageTask(inertia)));
        QVERIFY(!doubts.composerVisible());
        QVERIFY(doubts.replyText().isEmpty());
        QTRY_COMPARE(doubts.replyList() ? int(doubts.replyList()->size()) : 0, before + 1);
        const QJsonArray fields = m_service.requests("/add-doubt-reply").at(0)["fields"].toArray();
        QCOMPARE(fields.at(1)["name"].toString(), QStringLiteral("message"));
        QCOMPARE(fields.at(1)["value"].toString(), QString());
        doubts.setStateVisiableTextfiled();
        QVERIFY(doubts.composerVisible());

        // A reply whose picture is gone by the time it is sent: a message, and
        // the text, the picture and the composer all stay for another try.
        const QString gone = writeFile("gone.jpg", QByteArray("\xff\xd8\xff\xe0", 4));
        doubts.setReplyText(QStringLiteral("See the diagram."));
        doubts.setImage(gone);
        QVERIFY(QFile::remove(gone));
        takeMessages();
        QVERIFY(!result(doubts.submitReplyTypeMessageTask(inertia)));
        QCOMPARE(takeMessages(), QList<Message>{error("Something went wrong.")});
        QCOMPARE(doubts.replyText(), QStringLiteral("See the diagram."));
        QCOMPARE(doubts.attachments().image, gone);
        QVERIFY(doubts.composerVisible());
        QCOMPARE(m_service.requests("/add-doubt-reply").size(), 1);
    }

    // A student's taps on "My Doubt" (0) and "Ask Doubt" (1), and pulls of
    // "Ask Doubt" down (-1), from a screen that saw "My Doubt" last: what each
    // loads, the tab the screen then remembers, and the tab kept for the next
    // opening (the wide screen's).
    void tabTaps_data()
    {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<bool>("savesTab");
        QTest::addColumn<int>("doubtLoads");
        QTest::addColumn<int>("subjectLoads");
        QTest::addColumn<int>("lastTapped");
        QTest::addColumn<int>("savedTab");
        QTest::newRow("My Doubt again reloads") << QList<int>{0} << true << 1 << 0 << 0 << 0;
        QTest::newRow("Ask Doubt loads the subjects") << QList<int>{1} << true << 0 << 1 << 1 << 1;
        QTest::newRow("Ask Doubt twice loads them once") << QList<int>{1, 1} << true << 0 << 1 << 1 << 1;
        QTest::newRow("there and back") << QList<int>{1, 0, 1} << true << 1 << 2 << 1 << 1;
        QTest::newRow("the narrow screen keeps no tab") << QList<int>{1} << false << 0 << 1 << 1 << 0;
        QTest::newRow("a pull after Ask Doubt reloads the subjects") << QList<int>{1, -1} << true << 0 << 2 << 1 << 1;
        // The wide screen may open on "Ask Doubt" with nothing tapped yet.
        QTest::newRow("a pull before any tap loads nothing") << QList<int>{-1} << true << 0 << 0 << 0 << 0;
    }
    void tabTaps()
    {
        QFETCH(QList<int>, taps);
        QFETCH(bool, savesTab);
        QFETCH(int, doubtLoads);
        QFETCH(int, subjectLoads);
        QVERIFY(signIn(m_service, "9876543210", "student123"));
        DoubtsProvider doubts(session());
        const int doubtsBefore = sent("/doubts-list"), subjectsBefore = sent("/subjects");
        ProgressWatch progress; // every load shows the progress dialog
        int lastTapped = 0;
        for (int index : std::as_const(taps)) {
            if (index < 0)
                doubts.askTabPulled(lastTapped);
            else
                lastTapped = doubts.tabTapped(index, lastTapped, savesTab);
        }
        QTEST(lastTapped, "lastTapped");
        QTEST(doubts.savedTab(), "savedTab");
        // Each load has ended once its dialog has closed.
        QTRY_COMPARE(progress.closes, doubtLoads + subjectLoads);
        QCOMPARE(progress.opens, progress.closes);
        QCOMPARE(sent("/doubts-list") - doubtsBefore, doubtLoads);
        QCOMPARE(sent("/subjects") - subjectsBefore, subjectLoads);
    }

    // The list a role reloads (on the narrow screen's opening and on leaving
    // a conversation): the own for a student, every doubt for a teacher,
    // none for anyone else.
    void reloadListByRole_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QStringList>("fields"); // of the request sent; empty: none
        QTest::newRow("student") << int(AppRole::student) << QStringList{"token", "type"};
        QTest::newRow("teacher") << int(AppRole::teacher) << QStringList{"token"};
        QTest::newRow("neither") << int(AppRole::cantLogin) << QStringList{};
    }
    void reloadListByRole()
    {
        QFETCH(int, role);
        QFETCH(QStringList, fields);
        QVERIFY(signIn(m_service, "9876543211", "teacher123"));
        DoubtsProvider doubts(session());
        const int before = sent("/doubts-list");
        ProgressWatch progress;
        QVERIFY(wait(doubts.reloadListTask(AppRole::Value(role))));
        QCOMPARE(progress.opens, fields.isEmpty() ? 0 : 1);
        QCOMPARE(sent("/doubts-list") - before, fields.isEmpty() ? 0 : 1);
        if (fields.isEmpty())
            return;
        QStringList names;
        for (const QJsonValue& f : m_service.requests("/doubts-list", 1).at(0)["fields"].toArray())
            names << f["name"].toString();
        QCOMPARE(names, fields);
    }

    // Each page shows what its own list's latest load says: nothing before
    // its first load and while one runs, then its rows or the message; a
    // load of another list, or a doubt being sent, changes no other page.
    void pageStates()
    {
        QVERIFY(signIn(m_service, "9876543210", "student123"));
        DoubtsProvider doubts(session());
        for (PageState::Value state :
             {doubts.myDoubtsState(), doubts.teacherDoubtsState(), doubts.repliesState(), doubts.askState()})
            QCOMPARE(state, PageState::loading);

        auto list = doubts.getDoubtListTask();
        QCOMPARE(doubts.myDoubtsState(), PageState::loading);
        QVERIFY(wait(std::move(list)));
        QCOMPARE(doubts.myDoubtsState(), PageState::content);

        QVERIFY(wait(doubts.getSubjectsTask()));
        QCOMPARE(doubts.askState(), PageState::content);
        auto subjects = doubts.getSubjectsTask();
        QCOMPARE(doubts.askState(), PageState::loading);
        QCOMPARE(doubts.myDoubtsState(), PageState::content); // not its load
        QVERIFY(wait(std::move(subjects)));

        doubts.onChangeSubject(doubts.subjectList()->first().toVariant());
        doubts.setCommentText(QStringLiteral("Why is the sky blue?"));
        auto send = doubts.submitDoubtTask();
        QCOMPARE(doubts.askState(), PageState::loading); // the form waits for its doubt
        QCOMPARE(doubts.myDoubtsState(), PageState::content);
        QVERIFY(result(std::move(send)));
        QCOMPARE(doubts.askState(), PageState::content);

        QVERIFY(m_service.injectFault("/doubts-list", "http-500"));
        QVERIFY(!result(doubts.getDoubtListTask()).status);
        QCOMPARE(doubts.myDoubtsState(), PageState::error);
        QVERIFY(!doubts.message().isEmpty());
        QCOMPARE(doubts.teacherDoubtsState(), PageState::loading); // never loaded
        clearFaults(m_service);
    }

    // The ask tab shows the form once the service has answered with a list,
    // also one of no subjects (the chooser is then empty); the error display
    // only when there is no list to show.
    void askStateOfTheSubjects_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<PageState::Value>("state");
        QTest::newRow("some") << QByteArray(R"({"status": true, "data": [{"id": 1, "name": "Mechanics"}]})")
                              << PageState::content;
        QTest::newRow("none") << QByteArray(R"({"status": true, "data": []})") << PageState::content;
        QTest::newRow("refused") << QByteArray(R"({"status": false, "message": "No course held."})")
                                 << PageState::error;
        QTest::newRow("unreadable") << QByteArray(R"({"status": true, "data": [{"id": "one"}]})") << PageState::error;
    }
    void askStateOfTheSubjects()
    {
        QFETCH(QByteArray, reply);
        CannedServer canned(200, reply);
        configure(canned.baseUrl(), QStringLiteral("canned-key"));
        DoubtsProvider doubts(session());
        QVERIFY(wait(doubts.getSubjectsTask()));
        configure(m_service);
        QTEST(doubts.askState(), "state");
    }

    // The composer is offered per opening of a conversation: to a teacher on
    // a doubt not resolved, until a reply is sent; never to a student. A
    // reply's silent refresh never shows the page as loading.
    void composerPerOpening()
    {
        QVERIFY(signIn(m_service, "9876543211", "teacher123"));
        DoubtsProvider doubts(session());
        QVERIFY(wait(doubts.getTeacherDoubtsTask()));
        const qint64 doubtId = doubts.teacherDoubtList()->first().id;
        const auto open = [&](const QVariant& progress, AppRole::Value role) {
            doubts.openConversation(doubtId, progress, role);
            if (!QTest::qWaitFor([&] { return doubts.repliesState() == PageState::content; })) {
                QTest::qFail("the conversation did not load", __FILE__, __LINE__);
                return false;
            }
            return doubts.replyComposerShown();
        };
        QVERIFY(!open(1, AppRole::teacher));
        QVERIFY(!open(0, AppRole::student));
        QVERIFY(open(QVariant(), AppRole::teacher));
        QVERIFY(open(0, AppRole::teacher));

        QList<PageState::Value> seen;
        connect(&doubts, &DoubtsProvider::changed, this, [&] { seen << doubts.repliesState(); });
        const int entries = int(doubts.replyList()->size());
        doubts.setReplyText(QStringLiteral("Think of the critical angle."));
        QVERIFY(result(doubts.submitReplyTypeMessageTask(doubtId)));
        QVERIFY(!doubts.replyComposerShown());
        QTRY_COMPARE(int(doubts.replyList()->size()), entries + 1);
        QVERIFY(!seen.contains(PageState::loading));
        disconnect(&doubts, &DoubtsProvider::changed, this, nullptr);
        QVERIFY(open(0, AppRole::teacher)); // the next opening offers it again
    }

    // A card's tap opens its conversation with the doubt's progress; a doubt
    // no longer listed opens nothing.
    void openDoubtCarriesItsProgress()
    {
        QVERIFY(signIn(m_service, "9876543210", "student123"));
        DoubtsProvider doubts(session());
        doubts.setStateResolveList(1);
        QTRY_COMPARE(doubts.myDoubtsState(), PageState::content);
        const DoubltListRes resolved = doubts.myDoubtList()->first();
        QSignalSpy moves(Navigator::instance(), &Navigator::navigate);
        doubts.openDoubt(resolved.id);
        QCOMPARE(moves.size(), 1);
        QVERIFY(moves.at(0).at(1).toString().endsWith(QStringLiteral("/ChatDoubtList.qml")));
        const QVariantMap properties = moves.at(0).at(2).toMap();
        QCOMPARE(properties.value("doubtId").toLongLong(), resolved.id);
        QCOMPARE(properties.value("progress").toLongLong(), 1);
        doubts.openDoubt(999999);
        QCOMPARE(moves.size(), 1);
        Navigator::instance()->popToFirst();
    }

    // Two loads of the same list at once (a conversation left and another
    // opened): the later request wins even when the earlier one answers last.
    void theLastLoadWins()
    {
        QVERIFY(signIn(m_service, "9876543211", "teacher123"));
        DoubtsProvider doubts(session());
        QVERIFY(wait(doubts.getTeacherDoubtsTask()));
        QVERIFY(doubts.teacherDoubtList());
        QHash<QString, qint64> ids;
        for (const DoubltListRes& d : *doubts.teacherDoubtList())
            ids.insert(d.message.value_or(QString()), d.id);
        const QString first = QStringLiteral("Why does a passenger lurch forward when a bus brakes suddenly?");
        const QString second = QStringLiteral("What is total internal reflection and where is it used?");
        QVERIFY(ids.contains(first) && ids.contains(second));

        m_service.injectFault("/doubt-reply-list", "delay", 1, 1500);
        auto slow = doubts.getChatDoubtListTask(ids[first], "0");
        QVERIFY(wait(doubts.getChatDoubtListTask(ids[second], "0")));
        QVERIFY(wait(std::move(slow)));
        QCOMPARE(doubts.status(), Status::loaded);
        QVERIFY(doubts.replyList());
        QCOMPARE(doubts.replyList()->first().message, second);
    }

    // A camera shot is only the cropper's input: it goes once it is cropped,
    // or when its camera page or its cropper closes without a crop. The
    // user's own pictures that the cropper shows stay.
    void shotsGoOnceCroppedOrDropped()
    {
        QVERIFY(signIn(m_service, "9876543210", "student123"));
        const QString gallery = writePicture("gallery.jpg");
        const QRect square(10, 10, 50, 50);
        {
            DoubtsProvider doubts(session());
            const QString unused = doubts.newCameraShot();
            QVERIFY(QFile::exists(unused));
            QCOMPARE(QFileInfo(unused).path(), paths::temp());
            doubts.cameraClosed(unused); // the camera page left before a shot
            QVERIFY(!QFile::exists(unused));

            // Shot, then the cropper left with its back arrow.
            const QString backedOut = takeShot(doubts);
            doubts.cropCameraShot(backedOut);
            doubts.cameraClosed(backedOut); // the cropper took the camera page's place
            QVERIFY(QFile::exists(backedOut));
            doubts.cropperClosed(backedOut);
            QVERIFY(!QFile::exists(backedOut));

            // Shot and cropped: the crop is the attachment, the shot is gone.
            const QString cropped = takeShot(doubts);
            doubts.cropCameraShot(cropped);
            doubts.cameraClosed(cropped);
            QVERIFY(doubts.attachCroppedImage(cropped, square));
            QVERIFY(!QFile::exists(cropped));
            doubts.cropperClosed(cropped); // the cropper closes after it
            QVERIFY(QFile::exists(doubts.attachments().image));

            // A picture from the gallery, cropped or backed out of, stays.
            doubts.cropImage(QUrl::fromLocalFile(gallery));
            QVERIFY(doubts.attachCroppedImage(gallery, square));
            doubts.cropperClosed(gallery);
            doubts.cropImage(QUrl::fromLocalFile(gallery));
            doubts.cropperClosed(gallery);
            QVERIFY(QFile::exists(gallery));
        }
        QCOMPARE(scratchLeft(), QStringList());
    }

    // A crop lives as long as it is attached: it goes when the doubt or the
    // reply is sent, when it is removed, replaced or the form cleared, and
    // with the holder. One that could not be sent stays for another try; a
    // picture of the user's is never removed.
    void cropsGoOnceSentRemovedReplacedOrCleared()
    {
        QVERIFY(signIn(m_service, "9876543210", "student123"));
        const QString own = writePicture("own.jpg");
        const QRect square(0, 0, 40, 40);
        DoubtsProvider doubts(session());
        auto crop = [&] {
            doubts.attachCroppedImage(own, square);
            return doubts.attachments().image;
        };

        const QString removed = crop();
        QCOMPARE(QFileInfo(removed).path(), paths::temp());
        doubts.deletePhoto();
        QVERIFY(!QFile::exists(removed));

        const QString replaced = crop();
        const QString replacement = crop();
        QVERIFY(!QFile::exists(replaced));
        doubts.pickImageWeb(QUrl::fromLocalFile(own)); // replaced by the user's own picture
        QVERIFY(!QFile::exists(replacement));
        doubts.deletePhoto();
        QVERIFY(QFile::exists(own));

        const QString cleared = crop();
        doubts.clearVariables();
        QVERIFY(!QFile::exists(cleared));

        const QString sent = crop();
        QVERIFY(wait(doubts.getSubjectsTask())); // which clears the form, crop and all
        QVERIFY(!QFile::exists(sent));
        const QString again = crop();
        doubts.onChangeSubject(doubts.subjectList()->first().toVariant());
        QVERIFY(m_service.injectFault("/add-doubt", "http-500"));
        QVERIFY(!result(doubts.submitDoubtTask()));
        QVERIFY(QFile::exists(again)); // not sent: kept for another try
        clearFaults(m_service);
        QVERIFY(result(doubts.submitDoubtTask()));
        QVERIFY(!QFile::exists(again));
        const QJsonArray fields = m_service.requests("/add-doubt").at(0)["fields"].toArray();
        QCOMPARE(fields.at(4)["file_name"].toString(), QFileInfo(again).fileName());

        QVERIFY(signIn(m_service, "9876543211", "teacher123"));
        QVERIFY(wait(doubts.getTeacherDoubtsTask()));
        const qint64 doubtId = doubts.teacherDoubtList()->first().id;
        const QString reply = crop();
        QVERIFY(result(doubts.submitReplyTypeMessageTask(doubtId)));
        QVERIFY(!QFile::exists(reply));

        doubts.pickImageWeb(QUrl::fromLocalFile(own));
        QVERIFY(result(doubts.submitReplyTypeMessageTask(doubtId)));
        QVERIFY(QFile::exists(own));

        const QString kept = crop();
        doubts.~DoubtsProvider();
        new (&doubts) DoubtsProvider(session());
        QVERIFY(!QFile::exists(kept));
        QCOMPARE(scratchLeft(), QStringList());
    }
};

QTEST_MAIN(DoubtsTest)
#include "tst_doubts.moc"
