// The test store survives its process being killed: a test being copied in is
// either absent or complete afterwards, and an answer whose operation returned
// is there. The killed process is this executable started again as a child.
#include "core/paths.h"
#include "exams/databasehelperwindows.h"
#include "unit/storetesting.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

constexpr int kQuestions = 1500;
constexpr int kOptions = 4;

AllTestRes bigTest(qint64 examId)
{
    AllTestRes test;
    test.examId = examId;
    test.examName = QStringLiteral("Test %1").arg(examId);
    test.markPerQuestion = 4;
    for (int q = 1; q <= kQuestions; ++q) {
        QuestionSetElementRes question;
        question.questionBankId = q;
        question.question = QStringLiteral("Question %1 with some text to make the rows realistic").arg(q);
        question.answerId = q * 10 + 1;
        for (int o = 1; o <= kOptions; ++o)
            question.options.append({q * 10 + o, QString::number(o), QStringLiteral("Option %1").arg(o), false});
        test.questionSet.append(question);
    }
    return test;
}

void say(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// Child: stores one big test after another until it is killed.
QCoro::Task<> keepInserting()
{
    // Continues after the tests a killed child left behind; the file is open
    // before the parent starts its clock.
    qint64 exam = 1;
    while (true) {
        QCoro::Task<std::optional<AllTestRes>> reading = DatabaseHelperWindows::instance().getAllExamData(exam);
        if (!co_await std::move(reading))
            break;
        ++exam;
    }
    say("ready");
    for (;; ++exam) {
        QCoro::Task<> storing = DatabaseHelperWindows::instance().insertExamData(bigTest(exam));
        co_await std::move(storing);
        say("stored " + QByteArray::number(exam));
    }
}

// Child: answers question after question, saying so as soon as each returns.
QCoro::Task<> keepAnswering()
{
    QCoro::Task<> storing = DatabaseHelperWindows::instance().insertExamData(bigTest(1));
    co_await std::move(storing);
    for (int q = 1;; q = q % kQuestions + 1) {
        const int option = q * 10 + 1 + q % kOptions;
        QCoro::Task<QuestionSetElementRes> answering = DatabaseHelperWindows::instance().markAnswer(1, q, option);
        co_await std::move(answering);
        say("answered " + QByteArray::number(q) + ' ' + QByteArray::number(option));
    }
}

int runChild(const QString& mode, const QString& root)
{
    paths::setRoot(root);
    QCoro::Task<> work = mode == QLatin1String("insert") ? keepInserting() : keepAnswering();
    return QCoreApplication::exec();
}

QProcess* startChild(const QString& mode, const QString& root, QObject* parent)
{
    auto* child = new QProcess(parent);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, root});
    return child;
}

// Reads the child's lines until `until` accepts one; false when the child ends
// first. A child reads back every test the ones before it stored before it is
// ready, which takes a loaded machine a while: only a child that has ended, or
// is stuck past the test's own time limit, ends the wait.
bool readUntil(QProcess* child, const std::function<bool(const QByteArray&)>& until)
{
    while (true) {
        while (child->canReadLine())
            if (until(child->readLine().trimmed()))
                return true;
        if (!child->waitForReadyRead(240000))
            return false;
    }
}

} // namespace

class TestStoreCrash : public QObject
{
    Q_OBJECT
private slots:
    void killedDuringInsertLeavesWholeTestsOnly_data();
    void killedDuringInsertLeavesWholeTestsOnly();
    void killedRightAfterAnswersKeepsThem();

private:
    QTemporaryDir m_dir;
};

void TestStoreCrash::killedDuringInsertLeavesWholeTestsOnly_data()
{
    QTest::addColumn<int>("delayMs");
    for (int delay : {0, 15, 60, 140, 260})
        QTest::addRow("killed %d ms in", delay) << delay;
}

void TestStoreCrash::killedDuringInsertLeavesWholeTestsOnly()
{
    QFETCH(int, delayMs);
    // Every row shares the folder, so each child also reopens what the last one left.
    const QString root = m_dir.filePath(QStringLiteral("insert"));
    QProcess* child = startChild(QStringLiteral("insert"), root, this);
    QVERIFY(readUntil(child, [](const QByteArray& line) { return line == "ready"; }));
    QTest::qSleep(delayMs);
    child->kill();
    QVERIFY(child->waitForFinished());
    QCOMPARE(child->exitStatus(), QProcess::CrashExit);
    QStringList returned; // tests whose insertExamData had returned
    for (const QByteArray& line : child->readAll().split('\n'))
        if (line.startsWith("stored "))
            returned << QString::fromLatin1(line.mid(7));

    paths::setRoot(root);
    const Peek file(DatabaseHelperWindows::path());
    const QStringList exams = file.column(QStringLiteral("SELECT exam_id FROM exam"));
    for (const QString& exam : returned)
        QVERIFY2(exams.contains(exam), qPrintable(QStringLiteral("test %1 was stored and is gone").arg(exam)));
    for (const QString& exam : exams) {
        QCOMPARE(file.scalar(QStringLiteral("SELECT count(*) FROM questions WHERE exam_id = %1").arg(exam)).toInt(),
                 kQuestions);
        QCOMPARE(file.scalar(QStringLiteral("SELECT count(*) FROM options WHERE exam_id = %1").arg(exam)).toInt(),
                 kQuestions * kOptions);
    }
    // No question or option belongs to a test that is not there.
    QCOMPARE(
        file.scalar(QStringLiteral("SELECT count(*) FROM questions WHERE exam_id NOT IN (SELECT exam_id FROM exam)"))
            .toInt(),
        0);
    QCOMPARE(file.scalar(QStringLiteral("SELECT count(*) FROM options WHERE exam_id NOT IN (SELECT exam_id FROM exam)"))
                 .toInt(),
             0);
    QCOMPARE(file.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // And the store itself still opens the file and reads the last test back whole.
    if (!exams.isEmpty()) {
        const auto read = await(DatabaseHelperWindows::instance().getAllExamData(exams.last().toLongLong()));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE((*read.value)->questionSet.size(), kQuestions);
    }
    paths::setRoot({});
}

void TestStoreCrash::killedRightAfterAnswersKeepsThem()
{
    const QString root = m_dir.filePath(QStringLiteral("answer"));
    QProcess* child = startChild(QStringLiteral("answer"), root, this);
    QMap<qint64, qint64> answered; // question -> option, as the child reported them
    QVERIFY(readUntil(child, [&](const QByteArray& line) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3 && parts[0] == "answered")
            answered.insert(parts[1].toLongLong(), parts[2].toLongLong());
        return answered.size() == 25;
    }));
    // Killed the moment the last answer is reported, with the next one in flight.
    child->kill();
    QVERIFY(child->waitForFinished());

    paths::setRoot(root);
    const auto read = await(DatabaseHelperWindows::instance().getAllExamData(1));
    QVERIFY2(read.ok(), qPrintable(read.error));
    const AllTestRes& test = **read.value;
    for (auto it = answered.cbegin(); it != answered.cend(); ++it) {
        const QuestionSetElementRes& question = test.questionSet.at(it.key() - 1);
        QVERIFY2(question.isAnswered, qPrintable(QStringLiteral("question %1 lost its answer").arg(it.key())));
        int selected = 0;
        for (const OptionRes& option : question.options) {
            if (option.isSelected) {
                ++selected;
                QCOMPARE(option.questionBankOptionId, it.value());
            }
        }
        QCOMPARE(selected, 1);
    }
    paths::setRoot({});
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestStoreCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_teststorecrash.moc"
