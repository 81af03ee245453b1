// The rules of the doubt forms and lists: the checks before a send and the
// order of their messages, who may reply in a conversation, which doubts a
// student sees, the forms as they go out, and what a card or a conversation
// entry shows of its record (read through the list model, as QML reads it).
#include "doubts/doubtlistres.h"
#include "doubts/doubtsheet.h"
#include "kit/recordmodel.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// A form as "name=value" lines, a file part as "name@path".
QStringList fieldsOf(const Form& form)
{
    QStringList out;
    // The parts keep their order in the form, so a comparison with the result checks the order
    // too. A part with a file path is written with "@" and its text is left out; a text part with
    // nothing in it still gives a line, such as "topic_id=".
    for (const Form::Part& part : form.parts())
        out << (part.filePath ? part.name + "@" + *part.filePath : part.name + "=" + part.text);
    return out;
}

// What the model's first row gives QML for each role, for a record written
// with single quotes.
template <class R> QVariantMap rolesOf(QByteArray json)
{
    // Going through the model rather than the record's members tests the role names and the
    // conversion to QVariant as well.
    RecordModel<R> model;
    // The array is taken by value, so replacing in place leaves the caller's copy alone. Every
    // single quote turns into a double one, so sample texts must not contain an apostrophe. JSON
    // that fails to parse gives an empty object, and the record is then built from no fields
    // instead of stopping the test.
    model.setRecords({R::fromJson(QJsonDocument::fromJson(json.replace('\'', '"')).object())});
    QVariantMap out;
    const QHash<int, QByteArray> names = model.roleNames();
    // The hash has no fixed order, which does not matter because the result is keyed by role name.
    // The number is what data() takes, the name is what the expected values use.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        out.insert(QString::fromLatin1(it.value()), model.data(model.index(0), it.key()));
    return out;
}

// Makes one doubt for each progress, with only the id and the progress set, so a row of
// studentDoubts_data can name doubts by their position.
QList<DoubltListRes> doubtsWithProgress(const QList<std::optional<qint64>>& progresses)
{
    QList<DoubltListRes> out;
    for (const std::optional<qint64>& progress : progresses) {
        DoubltListRes doubt;
        // The size is read before the doubt is appended, so ids start at 1 and follow the order of
        // the list.
        doubt.id = out.size() + 1;
        doubt.progress = progress;
        out << doubt;
    }
    return out;
}

} // namespace

// QTest::addColumn and QFETCH need types known to Qt's meta-type system. The macro specialises a
// Qt template, so it has to stand at global scope, outside the unnamed namespace and before the
// class that uses the types.
Q_DECLARE_METATYPE(Form)
Q_DECLARE_METATYPE(QList<std::optional<qint64>>)

class DoubtSheetTest : public QObject
{
    Q_OBJECT
private slots:
    void doubtProblem_data()
    {
        QTest::addColumn<bool>("subjectChosen");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("hasAttachment");
        QTest::addColumn<QString>("problem");
        // Subject and content are both missing, but a single message comes back. An empty result
        // in the rows below means there is nothing to complain about.
        QTest::newRow("nothing") << false << "" << false << "please select subject";
        QTest::newRow("the subject comes first") << false << "Why?" << true << "please select subject";
        QTest::newRow("no content") << true << "" << false << "Please select a content type";
        // The comment is not trimmed before the check, so three spaces are enough to pass without
        // an attachment.
        QTest::newRow("spaces are content") << true << "   " << false << "";
        QTest::newRow("an attachment alone") << true << "" << true << "";
        QTest::newRow("a comment") << true << "Why?" << false << "";
    }
    void doubtProblem()
    {
        QFETCH(bool, subjectChosen);
        QFETCH(QString, comment);
        QFETCH(bool, hasAttachment);
        // QTEST compares with the named column of the current row, which is why "problem" is not
        // fetched above.
        QTEST(doubtsheet::doubtProblem(subjectChosen, comment, hasAttachment), "problem");
    }

    void replyProblem_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("hasAttachment");
        QTest::addColumn<QString>("problem");
        QTest::newRow("nothing") << "" << false << "Please select a content type";
        QTest::newRow("spaces pass") << "  \n " << false << "";
        QTest::newRow("an attachment alone") << "" << true << "";
    }
    void replyProblem()
    {
        QFETCH(QString, message);
        QFETCH(bool, hasAttachment);
        QTEST(doubtsheet::replyProblem(message, hasAttachment), "problem");
    }

    // The "progress" argument of the conversation, as the route hands it on.
    void mayReply_data()
    {
        // The role travels as a plain int, which needs no meta-type declaration, and is cast back
        // to AppRole::Value in the test.
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("progress");
        QTest::addColumn<bool>("mayReply");
        QTest::newRow("teacher, open") << int(AppRole::teacher) << QVariant(0) << true;
        QTest::newRow("teacher, resolved") << int(AppRole::teacher) << QVariant(1) << false;
        // Numbers from JavaScript can arrive as doubles, so the comparison must go by value and
        // not by the type held in the QVariant.
        QTest::newRow("teacher, resolved from JavaScript") << int(AppRole::teacher) << QVariant(1.0) << false;
        QTest::newRow("teacher, no progress") << int(AppRole::teacher) << QVariant() << true;
        // A null from QML is a valid QVariant holding nullptr, unlike the invalid one in the row
        // above; neither counts as resolved.
        QTest::newRow("teacher, null progress") << int(AppRole::teacher) << QVariant::fromValue(nullptr) << true;
        QTest::newRow("teacher, other progress") << int(AppRole::teacher) << QVariant(2) << true;
        QTest::newRow("student, open") << int(AppRole::student) << QVariant(0) << false;
        // A role that is neither teacher nor student may reply to an open doubt, so the refusal in
        // the row above is tied to the student role.
        QTest::newRow("neither, open") << int(AppRole::cantLogin) << QVariant(0) << true;
    }
    void mayReply()
    {
        QFETCH(int, role);
        QFETCH(QVariant, progress);
        QTEST(doubtsheet::mayReply(AppRole::Value(role), progress), "mayReply");
    }

    // The service lists oldest first; a student sees one kind, newest first.
    void studentDoubts_data()
    {
        QTest::addColumn<QList<std::optional<qint64>>>("progresses"); // ids 1, 2, ... in reply order
        QTest::addColumn<int>("filter");
        QTest::addColumn<QList<qint64>>("shown"); // none: the list cannot be sorted out
        using P = QList<std::optional<qint64>>;
        // Ids 1 to 4 have progress 0, 1, 0, 0. Filter 0 keeps 1, 3 and 4, and turning the order
        // round gives 4, 3, 1.
        QTest::newRow("unresolved, newest first") << P{0, 1, 0, 0} << 0 << QList<qint64>{4, 3, 1};
        QTest::newRow("resolved") << P{0, 1, 0, 1} << 1 << QList<qint64>{4, 2};
        QTest::newRow("another filter is unresolved") << P{0, 1} << 5 << QList<qint64>{1};
        // Resolved means exactly 1, not just any value other than 0: filter 1 drops the doubt with
        // progress 2 as well.
        QTest::newRow("other progress values show under neither") << P{2, 0} << 1 << QList<qint64>{};
        QTest::newRow("none of the kind") << P{1, 1} << 0 << QList<qint64>{};
        // An empty list is still a result. It differs from the row below, where no list comes back
        // at all.
        QTest::newRow("empty") << P{} << 0 << QList<qint64>{};
        // One doubt without a progress makes the whole call return nothing, although doubt 1
        // matches the filter. The -1 marks this outcome; it cannot be mistaken for an id, since
        // those start at 1.
        QTest::newRow("a doubt without progress") << P{0, std::nullopt} << 0 << QList<qint64>{-1};
    }
    void studentDoubts()
    {
        QFETCH(QList<std::optional<qint64>>, progresses);
        QFETCH(int, filter);
        QFETCH(QList<qint64>, shown);
        const std::optional<QList<DoubltListRes>> kept
            = doubtsheet::studentDoubts(doubtsWithProgress(progresses), filter);
        if (shown == QList<qint64>{-1}) {
            QVERIFY(!kept);
            return;
        }
        // QVERIFY leaves the function when it fails, so the list is read below only if there is
        // one.
        QVERIFY(kept);
        QList<qint64> ids;
        for (const DoubltListRes& doubt : *kept)
            ids << doubt.id;
        QCOMPARE(ids, shown);
    }

    void forms_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QStringList>("fields");
        // With no paths set, each attachment goes out as an empty text part under its usual name;
        // the part is not dropped.
        const doubtsheet::Attachments none;
        // The members are filled by position: picture, audio, PDF. There is no video among them,
        // and doubt_video is empty in every row.
        const doubtsheet::Attachments all{"/home/asha/incline.jpg", "/home/asha/recording2024.aac",
                                          "/home/asha/notes.pdf"};
        // A doubt's comment keeps its outer spaces, while a reply is trimmed. A missing topic is
        // sent as an empty value.
        QTest::newRow("doubt, comment as typed, no topic")
            << doubtsheet::doubtForm("t0k", "  Why?  ", 3, std::nullopt, none)
            << QStringList{"token=t0k",    "message=  Why?  ", "subject_id=3", "topic_id=",
                           "doubt_image=", "doubt_audio=",     "doubt_pdf=",   "doubt_video="};
        QTest::newRow("doubt with a topic and every attachment")
            << doubtsheet::doubtForm("t0k", "", 3, 7, all)
            << QStringList{"token=t0k",
                           "message=",
                           "subject_id=3",
                           "topic_id=7",
                           "doubt_image@/home/asha/incline.jpg",
                           "doubt_audio@/home/asha/recording2024.aac",
                           "doubt_pdf@/home/asha/notes.pdf",
                           "doubt_video="};
        QTest::newRow("reply, trimmed") << doubtsheet::replyForm("t0k", "\n It is inertia. ", 42, none)
                                        << QStringList{"token=t0k",    "message=It is inertia.", "doubt_id=42",
                                                       "doubt_image=", "doubt_audio=",           "doubt_pdf=",
                                                       "doubt_video="};
        // Trimming leaves nothing of the message, yet its part is still sent, and so is the empty
        // token.
        QTest::newRow("reply of spaces with a PDF")
            << doubtsheet::replyForm("", "   ", 9, {{}, {}, "notes.pdf"})
            << QStringList{"token=",       "message=",     "doubt_id=9",
                           "doubt_image=", "doubt_audio=", "doubt_pdf@notes.pdf",
                           "doubt_video="};
    }
    void forms()
    {
        QFETCH(Form, form);
        QTEST(fieldsOf(form), "fields");
    }

    void attachmentNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("path") << "/home/asha/Documents/notes.pdf"
                              << "notes.pdf";
        QTest::newRow("bare name") << "clip.m4a"
                                   << "clip.m4a";
        QTest::newRow("not set") << ""
                                 << "";
#ifdef Q_OS_WIN
        QTest::newRow("windows") << "C:\\Users\\asha\\Pictures\\doubt.jpg"
                                 << "doubt.jpg";
#else
        // Only "/" separates folders here, so the string has no folder part and comes back whole.
        QTest::newRow("back-slashes are part of a name here") << "C:\\Users\\asha\\doubt.jpg"
                                                              << "C:\\Users\\asha\\doubt.jpg";
#endif
    }
    void attachmentNames()
    {
        QFETCH(QString, path);
        QTEST(doubtsheet::attachmentName(path), "name");
    }

    // What a doubt card reads: plain strings, empty when the service sent
    // none, and the progress line.
    void cardValues_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariantMap>("roles"); // the roles checked, with their values
        // The id is given as an int, and QVariant compares numbers by value, so the integer type
        // of the role does not matter. The null addresses must read as empty strings.
        QTest::newRow("resolved, with a picture")
            << QByteArray("{'id':1,'user':'Rohan Das','subject':'Mechanics','message':'Why?',"
                          "'doubt_image':'http://h/p.jpg','doubt_audio':null,'doubt_pdf':null,"
                          "'created_at':'15 Dec 2026','progress':1}")
            << QVariantMap{{"id", 1},
                           {"user", "Rohan Das"},
                           {"subject", "Mechanics"},
                           {"message", "Why?"},
                           {"createdAt", "15 Dec 2026"},
                           {"doubtImage", "http://h/p.jpg"},
                           {"doubtAudio", ""},
                           {"doubtPdf", ""},
                           {"progressLabel", "Resolved"},
                           {"hasProgress", true},
                           {"resolved", true}};
        // Keys that are absent read the same as keys that are null: an empty string for each text.
        QTest::newRow("unresolved, nothing else")
            << QByteArray("{'id':2,'progress':0}")
            << QVariantMap{{"user", ""},          {"subject", ""},    {"message", ""},  {"createdAt", ""},
                           {"doubtImage", ""},    {"doubtAudio", ""}, {"doubtPdf", ""}, {"progressLabel", "Unresolved"},
                           {"hasProgress", true}, {"resolved", false}};
        QTest::newRow("no student's name") << QByteArray("{'id':6,'user':null}") << QVariantMap{{"user", ""}};
        // hasProgress says only that a value came, while the label and resolved depend on which
        // one. With 2 the line exists but has no words.
        QTest::newRow("another progress has no label")
            << QByteArray("{'id':3,'progress':2}")
            << QVariantMap{{"progressLabel", ""}, {"hasProgress", true}, {"resolved", false}};
        QTest::newRow("no progress line")
            << QByteArray("{'id':4,'progress':null}")
            << QVariantMap{{"progressLabel", ""}, {"hasProgress", false}, {"resolved", false}};
        // A number in place of an address reads as empty and does not disturb the field after it.
        QTest::newRow("an audio address that is not a text")
            << QByteArray("{'id':5,'doubt_audio':17,'doubt_pdf':'http://h/n.pdf'}")
            << QVariantMap{{"doubtAudio", ""}, {"doubtPdf", "http://h/n.pdf"}};
    }
    void cardValues()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariantMap, roles);
        const QVariantMap seen = rolesOf<DoubltListRes>(json);
        // Only the roles a row lists are compared. A role the model lacks gives an invalid
        // QVariant, which equals neither an empty string nor false, so a renamed role fails here.
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            QCOMPARE(seen.value(it.key()), it.value());
    }

    // What a conversation entry reads: whether it shows at all, its side,
    // its texts and addresses.
    void bubbleValues_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariantMap>("roles");
        QTest::newRow("the asker's, with a picture")
            << QByteArray("{'id':1,'user':'Asha Verma','role':'Student','message':'Why?',"
                          "'doubt_image':'http://h/p.jpg','created_at':'15 Dec 2026'}")
            << QVariantMap{{"shown", true},
                           {"student", true},
                           {"message", "Why?"},
                           {"user", "Asha Verma"},
                           {"createdAt", "15 Dec 2026"},
                           {"doubtImage", "http://h/p.jpg"},
                           {"doubtAudio", ""},
                           {"doubtPdf", ""}};
        QTest::newRow("a teacher's PDF alone")
            << QByteArray("{'role':'Teacher','doubt_pdf':'http://h/n.pdf'}")
            << QVariantMap{{"shown", true}, {"student", false}, {"message", ""}, {"doubtPdf", "http://h/n.pdf"}};
        // The video counts towards being shown, though no role for its address is checked here. An
        // entry without a role is not put on the student's side.
        QTest::newRow("a video alone is shown")
            << QByteArray("{'doubt_video':'http://h/v.mp4'}") << QVariantMap{{"shown", true}, {"student", false}};
        // A name and a role are not content: without a message or an attachment the entry stays
        // hidden, though its other roles can still be read.
        QTest::newRow("nothing is not shown")
            << QByteArray("{'id':4,'user':'Ravi','role':'Student','message':null,'doubt_image':null}")
            << QVariantMap{{"shown", false}, {"user", "Ravi"}};
        // Whether the entry shows depends on usable addresses, not on the keys being present, so a
        // number, a boolean and an object leave it hidden.
        QTest::newRow("addresses that are not texts count as none")
            << QByteArray("{'doubt_image':1,'doubt_audio':true,'doubt_pdf':{}}")
            << QVariantMap{{"shown", false}, {"doubtImage", ""}, {"doubtAudio", ""}, {"doubtPdf", ""}};
    }
    void bubbleValues()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariantMap, roles);
        const QVariantMap seen = rolesOf<ChatDoubltListRes>(json);
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            QCOMPARE(seen.value(it.key()), it.value());
    }
};

// The tests need no window or display, so this main sets up a QCoreApplication only.
QTEST_GUILESS_MAIN(DoubtSheetTest)
#include "tst_doubtsheet.moc"
