// The local test store against real SQLite files in a temporary folder.
#include "core/paths.h"
#include "exams/databasehelperwindows.h"
#include "unit/storetesting.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The first test of the list fixture: exam 41, question 901 with options 4 and 5
// (5 chosen), question 902 with no options and marked for review.
AllTestRes fixtureTest()
{
    // The fixture is read from disk at each call, so a test may change its copy without touching
    // what the next call returns.
    QFile file(qEnvironmentVariable("QOR_TEST_DATA") + QStringLiteral("/testrecords/alltests.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture alltests.json");
    return allTestResFromJson(file.readAll()).at(0);
}

// Gives the fixture another exam id, and an id of its own derived from it: exam 41 becomes id 1041
// and exam 43 becomes id 1043. The questions and options stay the same, which is what lets two
// stored tests share question 901.
AllTestRes storedAs(qint64 examId)
{
    AllTestRes test = fixtureTest();
    test.examId = examId;
    test.id = examId + 1000;
    return test;
}

DatabaseHelperWindows& store()
{
    return DatabaseHelperWindows::instance();
}

// Returns the first selected option, or null when none is. The pointer goes into the question's
// own option list, so the question must outlive it. A temporary passed in lives to the end of the
// full expression, so reading the id in the same statement works, while keeping the pointer would
// not.
const OptionRes* selected(const QuestionSetElementRes& question)
{
    for (const OptionRes& option : question.options)
        if (option.isSelected)
            return &option;
    return nullptr;
}

} // namespace

// Runs the store's operations one at a time through await, which gives an outcome with a value or
// an error and tells whether it came back on the caller's thread. Peek then reads or changes the
// same SQLite file with plain SQL, so a check does not have to rely on the store's own reading.
class TestDatabaseHelperWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createsTheSchemaOnFirstUse();
    void keepsTheTablesOfAnOlderFile();
    void readsBackWhatWasStored();
    void manyQuestionsReadBackInOrder();
    void storedTestIsNotRewritten();
    void unknownExamIsNone();
    void answerOperations();
    void lastStartedAnswerWins();
    void sharedQuestionKeepsItsAnswerInTheOtherTest();
    void failureHalfWayThroughInsertLeavesNoTrace();
    void failures_data();
    void failures();
    void unreadableRowReleasesTheFile();
    void unopenableFileFails();

private:
    // Replaced by init, not emptied by cleanup: the folder of a finished test stays until the next
    // init swaps the pointer or the test object goes, and QTemporaryDir then deletes it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDatabaseHelperWindows::init()
{
    // A fresh folder per test gives every test its own file (and worker).
    m_dir = std::make_unique<QTemporaryDir>();
    // The root has to be set before the test body first asks for the store or its path, as both
    // are expected to lie under it.
    paths::setRoot(m_dir->path());
}

void TestDatabaseHelperWindows::cleanup()
{
    paths::setRoot({});
}

void TestDatabaseHelperWindows::createsTheSchemaOnFirstUse()
{
    // Nothing may exist before the first operation, otherwise the checks below would not show that
    // the store made the file.
    QVERIFY(!QFile::exists(DatabaseHelperWindows::path()));
    // A plain read is enough to create the file and its tables. Exam 1 is not there, so the
    // outcome is a success that holds no test.
    const auto none = await(store().getAllExamData(1));
    QVERIFY2(none.ok(), qPrintable(none.error));
    QVERIFY(none.onCallerThread);
    QVERIFY(!*none.value);

    // The store's path uses the platform's separators, so the folder is converted before the two
    // are compared.
    QVERIFY(DatabaseHelperWindows::path().startsWith(QDir::toNativeSeparators(paths::appData())));
    const Peek file(DatabaseHelperWindows::path());
    QCOMPARE(file.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    QCOMPARE(file.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    // Ordering by rowid lists the tables as they were created. The name filter drops SQLite's
    // internal tables, such as the sqlite_sequence that AUTOINCREMENT brings with it.
    QCOMPARE(file.column(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid")),
             QStringList({"exam", "questions", "options", "videos"}));
    // Name and type are joined in SQL so that a single result column carries both, as in "id
    // INTEGER".
    QCOMPARE(file.column(QStringLiteral("SELECT name || ' ' || type FROM pragma_table_info('exam')")),
             QStringList({"id INTEGER", "exam_id INTEGER", "exam_name TEXT", "mark_per_question REAL",
                          "negative_weightage REAL", "course_name TEXT", "course_id INTEGER", "start_time TEXT",
                          "end_time TEXT"}));
    QCOMPARE(
        file.column(QStringLiteral("SELECT name FROM pragma_table_info('options')")),
        QStringList({"id", "exam_id", "question_bank_id", "question_bank_option_id", "key", "value", "is_selected"}));
}

void TestDatabaseHelperWindows::keepsTheTablesOfAnOlderFile()
{
    // SQLite creates a missing database file but not a missing folder, so the folder must be there
    // before Peek opens the path.
    paths::ensure(paths::appData());
    {
        // The inner block ends this connection before the store opens the file.
        const Peek old(DatabaseHelperWindows::path());
        // These tables have only a few of the columns that createsTheSchemaOnFirstUse expects, and
        // there is no videos table, so the later read has to succeed on a file that started out
        // narrower.
        QVERIFY(old.exec(QStringLiteral(
            "CREATE TABLE exam (id INTEGER PRIMARY KEY AUTOINCREMENT, exam_id INTEGER, exam_name TEXT)")));
        QVERIFY(old.exec(QStringLiteral(
            "CREATE TABLE questions (id INTEGER PRIMARY KEY, exam_id INTEGER, question_bank_id INTEGER)")));
        QVERIFY(old.exec(QStringLiteral(
            "CREATE TABLE options (id INTEGER PRIMARY KEY, exam_id INTEGER, question_bank_id INTEGER)")));
        QVERIFY(old.exec(QStringLiteral("INSERT INTO exam (exam_id, exam_name) VALUES (9, 'kept')")));
        // The number is higher than the 1 the store writes itself. The file must still be accepted
        // with its row kept, and the version must end up as 1.
        QVERIFY(old.exec(QStringLiteral("PRAGMA user_version = 7")));
    }
    const auto test = await(store().getAllExamData(9));
    QVERIFY2(test.ok(), qPrintable(test.error));
    QCOMPARE((*test.value)->examName, QStringLiteral("kept"));
    QCOMPARE(Peek(DatabaseHelperWindows::path()).scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
}

void TestDatabaseHelperWindows::readsBackWhatWasStored()
{
    const AllTestRes original = fixtureTest();
    QVERIFY(await(store().insertExamData(original)).ok());
    const auto read = await(store().getAllExamData(41));
    QVERIFY2(read.ok(), qPrintable(read.error));
    // The first star takes the value out of the outcome, the second takes the test out of the
    // optional. The reference points into read, which therefore has to stay in scope.
    const AllTestRes& test = **read.value;

    QCOMPARE(test.id, 7);
    QCOMPARE(test.examName, original.examName);
    QCOMPARE(test.startTime, original.startTime);
    QCOMPARE(test.courseId, 3);
    // Whole marks are stored and read back as real numbers.
    QCOMPARE(test.markPerQuestion, 2.0);
    QCOMPARE(test.negativeWeightage, 0.5);
    // Asks SQLite how the value is stored. Comparing the number that was read back could not tell
    // an integer 2 from a real 2.0.
    QCOMPARE(Peek(DatabaseHelperWindows::path())
                 .scalar(QStringLiteral("SELECT typeof(mark_per_question) FROM exam"))
                 .toString(),
             QStringLiteral("real"));
    // Members the table has no column for are absent.
    QVERIFY(!test.examType && !test.serverEndTime && !test.copyPath && test.totalMarks.isUndefined());

    QCOMPARE(test.questionSet.size(), 2);
    QCOMPARE(test.questionSet.at(0).options, original.questionSet.at(0).options);
    QCOMPARE(test.questionSet.at(0).isAnswered, true);
    QVERIFY(test.questionSet.at(0).submittedAnswerId.isUndefined());
    // A question without options has no option rows and reads back with none.
    QVERIFY(test.questionSet.at(1).options.isEmpty());
    QVERIFY(test.questionSet.at(1).isMarkReview);
    QVERIFY(!test.questionSet.at(1).answerId);
}

void TestDatabaseHelperWindows::manyQuestionsReadBackInOrder()
{
    // Enough rows to cross the store's batches, with 0 to 3 options per question.
    AllTestRes test = fixtureTest();
    test.questionSet.clear();
    // The remainder gives 1, 2, 3 and then 0 options, over and over: question 4 has none, question
    // 5 has one again. The 37 questions make 55 option rows.
    for (int q = 1; q <= 37; ++q) {
        QuestionSetElementRes question;
        question.questionBankId = 500 + q;
        question.question = QStringLiteral("Q%1").arg(q);
        // Alternates between odd and even questions, so flags that end up on a neighbouring
        // question show.
        question.isViewed = q % 2;
        // Ids stay unique because at most three options follow q * 10: question 3 uses 30 to 32
        // and question 4 would start at 40. The option with o == 1 is selected, so questions with
        // two or three options have a choice and those with one have none.
        for (int o = 0; o < q % 4; ++o)
            question.options.append({q * 10 + o, QString::number(o), QStringLiteral("O%1.%2").arg(q).arg(o), o == 1});
        test.questionSet.append(question);
    }
    QVERIFY(await(store().insertExamData(test)).ok());
    const auto read = await(store().getAllExamData(41));
    QVERIFY2(read.ok(), qPrintable(read.error));
    // Compares the whole lists, so a question or option in the wrong place fails as well as a
    // wrong value.
    QCOMPARE((*read.value)->questionSet, test.questionSet);
}

void TestDatabaseHelperWindows::storedTestIsNotRewritten()
{
    QVERIFY(await(store().insertExamData(fixtureTest())).ok());
    // The fixture has option 5 chosen. Moving the choice to 4 makes the stored state differ from
    // what the second insert brings.
    QVERIFY(await(store().markAnswer(41, 901, 4)).ok());
    QVERIFY(await(store().markForReview(41, 901, true)).ok());
    QVERIFY(await(store().markViewed(41, 902)).ok());

    // Starting the same test again, as the service now sends it.
    AllTestRes again = fixtureTest();
    // Both changes would show if the second insert rewrote anything: the name would be "Renamed"
    // and option 5 would be selected again. The insert itself must still report success.
    again.examName = QStringLiteral("Renamed");
    again.questionSet[0].options[1].isSelected = true;
    QVERIFY(await(store().insertExamData(again)).ok());

    const auto read = await(store().getAllExamData(41));
    const AllTestRes& test = **read.value;
    QCOMPARE(test.examName, QStringLiteral("Algebra weekly"));
    QCOMPARE(test.questionSet.size(), 2);
    QCOMPARE(selected(test.questionSet.at(0))->questionBankOptionId, 4);
    QVERIFY(test.questionSet.at(0).isMarkReview);
    QVERIFY(test.questionSet.at(1).isViewed);
    // Two rows, not four: the second insert adds no copies of question 901's options, and question
    // 902 has none.
    QCOMPARE(Peek(DatabaseHelperWindows::path()).scalar(QStringLiteral("SELECT count(*) FROM options")).toInt(), 2);
}

void TestDatabaseHelperWindows::unknownExamIsNone()
{
    QVERIFY(await(store().insertExamData(fixtureTest())).ok());
    // A test that is not stored is a success without a value, unlike a question that is not
    // stored, which failures() expects to be an error.
    const auto read = await(store().getAllExamData(42));
    QVERIFY(read.ok());
    QVERIFY(!*read.value);
}

void TestDatabaseHelperWindows::answerOperations()
{
    QVERIFY(await(store().insertExamData(fixtureTest())).ok());

    // Choosing another option leaves exactly that one selected.
    const auto first = await(store().markAnswer(41, 901, 4));
    QVERIFY2(first.ok(), qPrintable(first.error));
    QVERIFY(first.onCallerThread);
    QCOMPARE(selected(*first.value)->questionBankOptionId, 4);
    // Index 1 is option 5, the one chosen in the fixture, so the old choice must be gone as well
    // as the new one set.
    QVERIFY(!first.value->options.at(1).isSelected);
    QVERIFY(first.value->isAnswered && first.value->isViewed);

    // The review mark toggles back to where it was.
    QVERIFY(await(store().markForReview(41, 902, false)).value->isMarkReview == false);
    // Question 902 is already marked in the fixture, so its mark goes from true to false and back
    // to true.
    QVERIFY(await(store().markForReview(41, 902, true)).value->isMarkReview == true);
    QVERIFY(await(store().markViewed(41, 902)).value->isViewed);

    // Clearing: not answered, not marked, but viewed, and nothing selected.
    QVERIFY(await(store().markForReview(41, 901, true)).ok());
    // Question 901 now has option 4 chosen and a review mark, so there is something of each kind
    // to clear.
    const auto cleared = await(store().clearQuestion(41, 901));
    QVERIFY2(cleared.ok(), qPrintable(cleared.error));
    QVERIFY(!cleared.value->isAnswered && !cleared.value->isMarkReview && cleared.value->isViewed);
    QVERIFY(!selected(*cleared.value));
    // What the operation returned is what is stored.
    QCOMPARE(*await(store().getExamDataByQuestionBankId(41, 901)).value, *cleared.value);
}

void TestDatabaseHelperWindows::lastStartedAnswerWins()
{
    QVERIFY(await(store().insertExamData(fixtureTest())).ok());
    // Started back to back without waiting: they run in the order started.
    QCoro::Task<QuestionSetElementRes> a = store().markAnswer(41, 901, 4);
    // A QCoro task runs as soon as its function is called, not when it is awaited, so all three
    // writes are under way before the first await below.
    QCoro::Task<QuestionSetElementRes> b = store().markAnswer(41, 901, 5);
    QCoro::Task<QuestionSetElementRes> c = store().markAnswer(41, 901, 4);
    // Each outcome has to show the question as its own write left it, although later writes were
    // started before it was looked at: 4, then 5, then 4.
    QCOMPARE(selected(*await(std::move(a)).value)->questionBankOptionId, 4);
    QCOMPARE(selected(*await(std::move(b)).value)->questionBankOptionId, 5);
    const auto last = await(std::move(c));
    QCOMPARE(selected(*last.value)->questionBankOptionId, 4);
    QCOMPARE(Peek(DatabaseHelperWindows::path())
                 .scalar(QStringLiteral("SELECT count(*) FROM options WHERE is_selected = 1"))
                 .toInt(),
             1);
}

void TestDatabaseHelperWindows::sharedQuestionKeepsItsAnswerInTheOtherTest()
{
    // Two stored tests that draw the same question (and options) from the bank.
    QVERIFY(await(store().insertExamData(storedAs(41))).ok());
    // The ids of questions and options are the same in both tests, so only the exam id tells their
    // rows apart.
    QVERIFY(await(store().insertExamData(storedAs(43))).ok());

    QVERIFY(await(store().markAnswer(41, 901, 4)).ok());
    QVERIFY(await(store().markAnswer(43, 901, 5)).ok());
    QCOMPARE(selected(*await(store().getExamDataByQuestionBankId(41, 901)).value)->questionBankOptionId, 4);

    // A clear that looked for the question id alone would also wipe the answer in exam 41.
    QVERIFY(await(store().clearQuestion(43, 901)).ok());
    const auto other = await(store().getExamDataByQuestionBankId(41, 901));
    QVERIFY(other.value->isAnswered);
    QCOMPARE(selected(*other.value)->questionBankOptionId, 4);
}

void TestDatabaseHelperWindows::failureHalfWayThroughInsertLeavesNoTrace()
{
    QVERIFY(await(store().getAllExamData(41)).ok()); // creates the file
    // The trigger below needs the options table, so this connection is opened only after the read
    // above has made the schema.
    const Peek file(DatabaseHelperWindows::path());
    // The last option row of the test fails to insert.
    QVERIFY(
        file.exec(QStringLiteral("CREATE TRIGGER fail_half_way BEFORE INSERT ON options "
                                 "WHEN NEW.question_bank_option_id = 5 BEGIN SELECT RAISE(ABORT, 'injected'); END")));
    const auto failed = await(store().insertExamData(fixtureTest()));
    QVERIFY(!failed.ok());
    // The text given to RAISE has to reach the caller, which shows that the insert failed at the
    // trigger and not for another reason.
    QVERIFY2(failed.error.contains(QLatin1String("injected")), qPrintable(failed.error));
    // All three tables are counted because the exam, its questions and its options must be undone
    // together. A leftover exam row would make the test look stored.
    for (const char* table : {"exam", "questions", "options"})
        QCOMPARE(file.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);

    // The test is not stuck: once the fault is gone it can be stored.
    QVERIFY(file.exec(QStringLiteral("DROP TRIGGER fail_half_way")));
    QVERIFY(await(store().insertExamData(fixtureTest())).ok());
    QCOMPARE((*await(store().getAllExamData(41)).value)->questionSet.at(0).options.size(), 2);
}

// The option id counts only for operation 1, so the other rows pass 0.
void TestDatabaseHelperWindows::failures_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<qint64>("questionBankId");
    QTest::addColumn<qint64>("optionId");
    // 0 read, 1 answer, 2 review, 3 viewed, 4 clear
    QTest::newRow("read a question not stored") << 0 << qint64(999) << qint64(0);
    QTest::newRow("answer a question not stored") << 1 << qint64(999) << qint64(4);
    // Option 4 exists, but under question 901. Together with the next row this is a failure in
    // which the question itself is stored, so a flag written too early would have a row to land
    // on.
    QTest::newRow("answer with another question's option") << 1 << qint64(902) << qint64(4);
    QTest::newRow("answer with an unknown option") << 1 << qint64(901) << qint64(77);
    QTest::newRow("review a question not stored") << 2 << qint64(999) << qint64(0);
    QTest::newRow("view a question not stored") << 3 << qint64(999) << qint64(0);
    QTest::newRow("clear a question not stored") << 4 << qint64(999) << qint64(0);
}

void TestDatabaseHelperWindows::failures()
{
    QFETCH(int, operation);
    QFETCH(qint64, questionBankId);
    QFETCH(qint64, optionId);
    QVERIFY(await(store().insertExamData(fixtureTest())).ok());
    const Peek file(DatabaseHelperWindows::path());
    // In SQL the || joins text and is not a logical "or": flags 1, 0 and 1 give "101".
    // group_concat then puts the rows into one string, so a change to a single flag changes the
    // snapshot.
    const QString before
        = file.column(QStringLiteral("SELECT group_concat(is_answered || is_viewed || is_mark_review) FROM questions"))
              .join(';')
        + file.column(QStringLiteral("SELECT group_concat(is_selected) FROM options")).join(';');

    // Only the chosen branch of the conditional is evaluated, so exactly one operation is started.
    QCoro::Task<QuestionSetElementRes> task = operation == 0 ? store().getExamDataByQuestionBankId(41, questionBankId)
        : operation == 1                                     ? store().markAnswer(41, questionBankId, optionId)
        : operation == 2                                     ? store().markForReview(41, questionBankId, true)
        : operation == 3                                     ? store().markViewed(41, questionBankId)
                                                             : store().clearQuestion(41, questionBankId);
    const auto outcome = await(std::move(task));
    QVERIFY(!outcome.ok());
    QVERIFY(!outcome.error.isEmpty());
    QVERIFY(outcome.onCallerThread);
    // Nothing it wrote before failing stays.
    QCOMPARE(
        file.column(QStringLiteral("SELECT group_concat(is_answered || is_viewed || is_mark_review) FROM questions"))
                .join(';')
            + file.column(QStringLiteral("SELECT group_concat(is_selected) FROM options")).join(';'),
        before);
}

// The row is damaged through a second connection, since SQLite keeps text that is not a number
// even in an INTEGER column. The first column of the checkpoint's result is 0 when nothing blocked
// it and 1 when something did, so an unfinished read left open by the store would show there.
void TestDatabaseHelperWindows::unreadableRowReleasesTheFile()
{
    QVERIFY(await(store().insertExamData(fixtureTest())).ok());
    QVERIFY(await(store().markAnswer(41, 901, 5)).ok()); // its statements are kept from here on
    const Peek file(DatabaseHelperWindows::path());
    // An option id that is not a number stops the read-back at the first option.
    QVERIFY(file.exec(QStringLiteral("UPDATE options SET question_bank_option_id = 'x' WHERE "
                                     "question_bank_option_id = 4")));
    // The choice of option 5 is valid in itself. The operation fails because it also reads the
    // question back, and option 4 is part of that.
    const auto failed = await(store().markAnswer(41, 901, 5));
    QVERIFY(!failed.ok());
    QVERIFY2(failed.error.contains(QLatin1String("does not read back")), qPrintable(failed.error));
    QVERIFY(!await(store().getExamDataByQuestionBankId(41, 901)).ok());

    // The statements that stopped half-way hold no read of the file: its log can
    // be emptied (which waits for every reader), and the store goes on.
    QCOMPARE(file.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).toString(), QStringLiteral("0"));
    // Puts the old id back, so that the next answer meets the same rows as before the damage.
    QVERIFY(file.exec(QStringLiteral("UPDATE options SET question_bank_option_id = 4 WHERE "
                                     "question_bank_option_id = 'x'")));
    const auto answered = await(store().markAnswer(41, 901, 4));
    QVERIFY2(answered.ok(), qPrintable(answered.error));
    QCOMPARE(selected(*answered.value)->questionBankOptionId, 4);
}

void TestDatabaseHelperWindows::unopenableFileFails()
{
    // The data folder cannot be made: a plain file stands where it would go.
    QFile blocker(m_dir->filePath(QStringLiteral("data")));
    // Opening for writing creates the empty file, and a folder of the same name can then no longer
    // be made.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto failed = await(store().getAllExamData(41));
    QVERIFY(!failed.ok());
    QVERIFY2(failed.error.contains(QLatin1String("cannot open")), qPrintable(failed.error));

    AllTestRes noExamId = fixtureTest();
    // The root moves to a folder that can be made, so this refusal comes from the missing exam id
    // and not from the blocked path.
    noExamId.examId.reset();
    paths::setRoot(m_dir->filePath(QStringLiteral("elsewhere")));
    const auto refused = await(store().insertExamData(noExamId));
    QVERIFY(!refused.ok());
    QCOMPARE(Peek(DatabaseHelperWindows::path()).scalar(QStringLiteral("SELECT count(*) FROM questions")).toInt(), 0);
}

// The tests need an event loop but no windows, so a core application is enough. The moc file is
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDatabaseHelperWindows)
#include "tst_databasehelperwindows.moc"
