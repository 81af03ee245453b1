// The demo service's own replies (tests/data/doubtrecords: the subjects and
// topics of the ask form, a student's and a teacher's doubts, two
// conversations, a refusal), served as they were captured and loaded by the
// doubts holder through the real request layer: every row and every role of
// the model its page shows is compared with the snapshot kept next to the
// reply, with the holder's message, the page state and what the message bar
// said. Each model passes
// QAbstractItemModelTester while it loads. QOR_UPDATE_SNAPSHOTS=1 writes the
// snapshots anew (look at the difference before committing it).
#include "authtesting.h"
#include "doubts/doubtsprovider.h"
#include "support/modelsnapshot.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QMetaEnum>
#include <QtTest>
#include <functional>

using namespace authtesting;

namespace {

QString folder()
{
    return qEnvironmentVariable("QOR_TEST_DATA") + QStringLiteral("/doubtrecords/");
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString stateName(PageState::Value state)
{
    return QString::fromLatin1(QMetaEnum::fromType<PageState::Value>().valueToKey(state));
}

// A load of the holder, the list it fills and the state of that list's page
// (none for the topics, which have no page).
struct View
{
    std::function<QCoro::Task<>(DoubtsProvider*)> load;
    std::function<RecordModelBase*(DoubtsProvider*)> model;
    std::function<PageState::Value(DoubtsProvider*)> state;
};

QCoro::Task<> ignore(QCoro::Task<ApiResponse> task)
{
    co_await std::move(task);
}

View studentList(int filter)
{
    return {[filter](DoubtsProvider* d) -> QCoro::Task<> {
                if (filter != 0)
                    d->setStateResolveList(filter); // loads the list once more, the filter applied
                return ignore(d->getDoubtListTask(false));
            },
            [](DoubtsProvider* d) { return d->property("myDoubts").value<RecordModelBase*>(); },
            [](DoubtsProvider* d) { return d->myDoubtsState(); }};
}

} // namespace

Q_DECLARE_METATYPE(View)

class DoubtRecordsTest : public QObject
{
    Q_OBJECT
    CannedServer m_server{200, {}};

private slots:
    void initTestCase()
    {
        Navigator::instance()->attach();
        configure(m_server.baseUrl(), QStringLiteral("records-key"));
    }

    void snapshots_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("snapshot");
        QTest::addColumn<View>("view");
        const auto subjects = [](DoubtsProvider* d) { return d->property("subjects").value<RecordModelBase*>(); };
        const auto topics = [](DoubtsProvider* d) { return d->property("topics").value<RecordModelBase*>(); };
        const auto askState = [](DoubtsProvider* d) { return d->askState(); };
        QTest::newRow("subjects") << "subjects.json"
                                  << "subjects.txt"
                                  << View{[](DoubtsProvider* d) { return d->getSubjectsTask(); }, subjects, askState};
        const auto loadTopics = [](DoubtsProvider* d) {
            d->onChangeSubject({{"id", 1}, {"name", "Mechanics"}});
            return ignore(d->getTopicsTask());
        };
        QTest::newRow("topics") << "topics.json"
                                << "topics.txt" << View{loadTopics, topics, {}};
        QTest::newRow("topics refused") << "topics_refused.json"
                                        << "topics_refused.txt" << View{loadTopics, topics, {}};
        QTest::newRow("student, unresolved") << "student_doubts.json"
                                             << "student_doubts.unresolved.txt" << studentList(0);
        QTest::newRow("student, resolved") << "student_doubts.json"
                                           << "student_doubts.resolved.txt" << studentList(1);
        QTest::newRow("teacher") << "teacher_doubts.json"
                                 << "teacher_doubts.txt"
                                 << View{[](DoubtsProvider* d) { return d->getTeacherDoubtsTask(); },
                                         [](DoubtsProvider* d) {
                                             return d->property("teacherDoubts").value<RecordModelBase*>();
                                         },
                                         [](DoubtsProvider* d) { return d->teacherDoubtsState(); }};
        for (const char* id : {"1", "3"}) {
            QTest::addRow("conversation %s", id)
                << QStringLiteral("conversation_%1.json").arg(id) << QStringLiteral("conversation_%1.txt").arg(id)
                << View{[id](DoubtsProvider* d) { return d->getChatDoubtListTask(QByteArray(id).toLongLong(), "0"); },
                        [](DoubtsProvider* d) { return d->property("replies").value<RecordModelBase*>(); },
                        [](DoubtsProvider* d) { return d->repliesState(); }};
        }
    }
    void snapshots()
    {
        QFETCH(QString, reply);
        QFETCH(QString, snapshot);
        QFETCH(View, view);
        const QByteArray body = readFile(folder() + reply);
        QVERIFY2(!body.isEmpty(), qPrintable(folder() + reply));
        m_server.setBody(body);

        takeMessages();
        DoubtsProvider doubts(session());
        RecordModelBase* model = view.model(&doubts);
        QVERIFY(model);
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(wait(view.load(&doubts)));
        QTRY_COMPARE(doubts.status(), Status::loaded); // a load the row started besides its own

        QString seen = QStringLiteral("message: %1\n").arg(modelsnapshot::valueText(doubts.message()));
        if (view.state)
            seen += QStringLiteral("page: %1\n").arg(stateName(view.state(&doubts)));
        for (const Message& shown : takeMessages()) {
            seen += QStringLiteral("message bar: %1 %2\n")
                        .arg(shown.second == SnackbarType::error ? "error" : "info",
                             modelsnapshot::valueText(shown.first));
        }
        seen += modelsnapshot::text(reply, *model);
        const modelsnapshot::Result same = modelsnapshot::compare(seen, folder() + snapshot);
        QVERIFY2(same.same, qPrintable(same.message));
    }
};

QTEST_MAIN(DoubtRecordsTest)
#include "tst_doubtsrecords.moc"
