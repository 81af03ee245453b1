// The local test store against the same statements run straight through the
// sqlite3 C API on one thread, on the same disk, in the same run:
//   insertExamData of a 200-question, 4-option test, and 1,000 markAnswer
//   round trips (each a transaction and the question read back).
// Both sides use the same journal mode and sync level, so the ratio is the cost
// of the worker thread, QtSql and the records.
#include "core/paths.h"
#include "exams/databasehelperwindows.h"
#include "median.h"
#include "unit/storetesting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// With 1,000 answers over 200 questions, the second loop in main visits each question five times.
constexpr int kQuestions = 200, kOptions = 4, kInsertRuns = 15, kAnswers = 1000;

// The id serves as both the exam's id and its row id, so each call needs a number not used before:
// Direct::insert writes nothing for an exam it already holds.
AllTestRes makeTest(qint64 examId)
{
    AllTestRes test;
    test.examId = examId;
    test.id = examId;
    test.examName = QStringLiteral("Benchmark test");
    test.markPerQuestion = 4;
    test.negativeWeightage = 1;
    for (int q = 1; q <= kQuestions; ++q) {
        QuestionSetElementRes question;
        question.questionBankId = q;
        question.question = QStringLiteral("<p>Question %1: which of these is right?</p>").arg(q);
        // Ids step by ten per question, which keeps option ids apart within a test: question 7 has
        // options 71 to 74, lettered a to d, and 71 is the right answer.
        question.answerId = q * 10 + 1;
        for (int o = 1; o <= kOptions; ++o)
            question.options.append(
                {q * 10 + o, QString(QChar(u'a' + o - 1)), QStringLiteral("Option %1").arg(o), false});
        test.questionSet.append(question);
    }
    return test;
}

// Takes a copy because it sorts. The index is rounded down: of 1,000 values it returns v[990],
// with nine sorted after it. v must hold at least one value.
double p99(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
}

// The baseline: one connection, prepared statements, no threads.
class Direct
{
public:
    explicit Direct(const QByteArray& path)
    {
        sqlite3_open(path.constData(), &m_db);
        // Journal mode and sync level have to match the store's. Otherwise the ratio would mostly
        // show how often each side waits for the disk.
        run("PRAGMA journal_mode=WAL");
        run("PRAGMA synchronous=FULL");
        run("CREATE TABLE exam (id INTEGER PRIMARY KEY AUTOINCREMENT, exam_id INTEGER, exam_name TEXT, mark_per_question REAL, "
            "negative_weightage REAL, course_name TEXT, course_id INTEGER, start_time TEXT, end_time TEXT)");
        run("CREATE TABLE questions (id INTEGER PRIMARY KEY AUTOINCREMENT, exam_id INTEGER, question_bank_id INTEGER, "
            "question TEXT, answer_id INTEGER, is_mark_review INTEGER, is_answered INTEGER, is_viewed INTEGER)");
        // The column order matters here: markAnswer reads this table with SELECT * and picks
        // columns by position, 3 for question_bank_option_id and 6 for is_selected, counted from
        // 0.
        run("CREATE TABLE options (id INTEGER PRIMARY KEY AUTOINCREMENT, exam_id INTEGER, question_bank_id INTEGER, "
            "question_bank_option_id INTEGER, key TEXT, value TEXT, is_selected INTEGER)");
    }
    // sqlite3_close refuses while a statement is still open, so every method that prepares one
    // also finalizes it before returning.
    ~Direct() { sqlite3_close(m_db); }

    // Reads the optional fields of the test without checking them, so the names, ids, marks, texts
    // and keys used here must be set, as makeTest does.
    void insert(const AllTestRes& test)
    {
        // One transaction holds the exam row, 200 questions and 800 options. Without it each of
        // the 1,001 inserts would commit, and sync, on its own.
        run("BEGIN");
        // An exam already stored is left as it is, and the transaction then commits with nothing
        // written.
        sqlite3_stmt* exists = prepare("SELECT 1 FROM exam WHERE exam_id = ?");
        sqlite3_bind_int64(exists, 1, *test.examId);
        const bool stored = sqlite3_step(exists) == SQLITE_ROW;
        sqlite3_finalize(exists);
        if (!stored) {
            sqlite3_stmt* exam
                = prepare("INSERT INTO exam (exam_name, exam_id, mark_per_question, negative_weightage, "
                          "course_name, course_id, start_time, id, end_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
            const QByteArray name = test.examName->toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, so the byte array need not outlive the
            // step. The length is in UTF-8 bytes, not characters.
            sqlite3_bind_text(exam, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(exam, 2, *test.examId);
            sqlite3_bind_double(exam, 3, *test.markPerQuestion);
            sqlite3_bind_double(exam, 4, *test.negativeWeightage);
            // Parameters 5 to 7 and 9, the course and the two times, are never bound and are
            // stored as NULL. The explicit id takes the place of the automatic one.
            sqlite3_bind_int64(exam, 8, *test.id);
            sqlite3_step(exam);
            sqlite3_finalize(exam);
            // Both statements are prepared once and reused for every row, so the SQL is parsed
            // twice per test and not a thousand times.
            sqlite3_stmt* q = prepare("INSERT INTO questions (question_bank_id, question, answer_id, is_mark_review, "
                                      "is_answered, is_viewed, exam_id) VALUES (?, ?, ?, ?, ?, ?, ?)");
            sqlite3_stmt* o = prepare("INSERT INTO options (question_bank_option_id, key, value, is_selected, exam_id, "
                                      "question_bank_id) VALUES (?, ?, ?, ?, ?, ?)");
            for (const QuestionSetElementRes& question : test.questionSet) {
                const QByteArray text = question.question->toUtf8();
                sqlite3_bind_int64(q, 1, *question.questionBankId);
                sqlite3_bind_text(q, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(q, 3, *question.answerId);
                sqlite3_bind_int(q, 4, question.isMarkReview);
                sqlite3_bind_int(q, 5, question.isAnswered);
                sqlite3_bind_int(q, 6, question.isViewed);
                sqlite3_bind_int64(q, 7, *test.examId);
                sqlite3_step(q);
                // A statement that has been stepped takes no new bindings until it is reset. The
                // old values stay bound, but the next pass overwrites all of them.
                sqlite3_reset(q);
                for (const OptionRes& option : question.options) {
                    const QByteArray key = option.key->toUtf8(), value = option.value->toUtf8();
                    sqlite3_bind_int64(o, 1, *option.questionBankOptionId);
                    sqlite3_bind_text(o, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_text(o, 3, value.constData(), int(value.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int(o, 4, option.isSelected);
                    sqlite3_bind_int64(o, 5, *test.examId);
                    sqlite3_bind_int64(o, 6, *question.questionBankId);
                    sqlite3_step(o);
                    sqlite3_reset(o);
                }
            }
            sqlite3_finalize(q);
            sqlite3_finalize(o);
        }
        run("COMMIT");
    }

    // The same writes and re-read as markAnswer; returns the selected option.
    qint64 markAnswer(qint64 examId, qint64 questionBankId, qint64 optionId)
    {
        run("BEGIN");
        step("UPDATE questions SET is_answered = 1, is_viewed = 1 WHERE question_bank_id = ? AND exam_id = ?",
             {questionBankId, examId});
        // Clearing every option of the question before setting one keeps at most one selected,
        // whatever was chosen earlier. Both updates share the transaction, so no half-changed
        // answer is committed.
        step("UPDATE options SET is_selected = 0 WHERE question_bank_id = ? AND exam_id = ?", {questionBankId, examId});
        step(
            "UPDATE options SET is_selected = 1 WHERE question_bank_option_id = ? AND question_bank_id = ? AND exam_id = ?",
            {optionId, questionBankId, examId});
        run("COMMIT");
        // The row is fetched and dropped: only the cost of reading the question back matters here.
        step("SELECT * FROM questions WHERE question_bank_id = ? AND exam_id = ?", {questionBankId, examId});
        // Stays 0 when no option is selected, which matches no option id that makeTest gives.
        qint64 selected = 0;
        sqlite3_stmt* options = prepare("SELECT * FROM options WHERE question_bank_id = ? AND exam_id = ?");
        sqlite3_bind_int64(options, 1, questionBankId);
        sqlite3_bind_int64(options, 2, examId);
        while (sqlite3_step(options) == SQLITE_ROW)
            if (sqlite3_column_int(options, 6) == 1)
                selected = sqlite3_column_int64(options, 3);
        sqlite3_finalize(options);
        return selected;
    }

private:
    // The caller owns the statement and must finalize it.
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr);
        return s;
    }
    void run(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    // Binds the values to the question marks in the order given, counting from 1. The SQL is
    // parsed again on each call, so one markAnswer pays for five prepares besides BEGIN and
    // COMMIT.
    void step(const char* sql, std::initializer_list<qint64> values)
    {
        sqlite3_stmt* s = prepare(sql);
        int i = 0;
        for (qint64 v : values)
            sqlite3_bind_int64(s, ++i, v);
        // An UPDATE yields no row and ends at the first step; a SELECT is read to its end.
        while (sqlite3_step(s) == SQLITE_ROW) {}
        sqlite3_finalize(s);
    }

    sqlite3* m_db = nullptr;
};

// Goes through nanoseconds because elapsed() gives whole milliseconds, too coarse for short round
// trips.
double msSince(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared before direct, so it is destroyed after it: the database is closed before its
    // directory is removed.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-store-XXXXXX")); // the disk the files live on
    paths::setRoot(dir.path());
    Direct direct(dir.filePath(QStringLiteral("direct.db")).toUtf8());
    DatabaseHelperWindows& store = DatabaseHelperWindows::instance();
    if (!await(store.getAllExamData(0)).ok()) { // opens the file before timing
        std::fprintf(stderr, "cannot open the store\n");
        return 1;
    }

    std::vector<double> insertStore, insertDirect, answerStore, answerDirect;
    for (int run = 0; run < kInsertRuns; ++run) { // alternated so both see the same disk
        // Ids 1 to 15, each new to both sides, so every run is a real insert. Afterwards Direct's
        // tables hold 3,000 questions and 12,000 options with no index on the ids searched for,
        // and each markAnswer scans them.
        const AllTestRes test = makeTest(run + 1);
        QElapsedTimer t;
        t.start();
        if (!await(store.insertExamData(test)).ok())
            return 1;
        insertStore.push_back(msSince(t));
        t.start();
        direct.insert(test);
        insertDirect.push_back(msSince(t));
    }
    for (int i = 0; i < kAnswers; ++i) {
        // Step 0 marks option 11 of question 1, step 1 option 22 of question 2, step 5 option 62
        // of question 6. As 200 is a multiple of 4, step 200 comes back to option 11 of question
        // 1: later visits mark the same option again.
        const qint64 question = i % kQuestions + 1, option = question * 10 + 1 + i % kOptions;
        QElapsedTimer t;
        t.start();
        // Exam 1 is the one stored by the first insert run.
        const auto answered = await(store.markAnswer(1, question, option));
        answerStore.push_back(msSince(t));
        t.start();
        const qint64 selected = direct.markAnswer(1, question, option);
        answerDirect.push_back(msSince(t));
        // Checked after both times are taken, so the check is in neither. A wrong read-back on the
        // direct side ends the run, since a baseline that does not do the work is no measure.
        if (!answered.ok() || selected != option)
            return 1;
    }

    std::printf("insertExamData (%d questions x %d options), %d runs: store median %.3f ms, direct median %.3f ms\n",
                kQuestions, kOptions, kInsertRuns, median(insertStore), median(insertDirect));
    std::printf("markAnswer, %d round trips: store median %.3f ms p99 %.3f ms, direct median %.3f ms p99 %.3f ms\n",
                kAnswers, median(answerStore), p99(answerStore), median(answerDirect), p99(answerDirect));
    // Above 1 the store is the slower: 3 ms against 2 ms prints 1.50. A missed target is only
    // printed; the exit code stays 0.
    std::printf("bench store.insertExamData ratio=%.2f target<=1.5\n", median(insertStore) / median(insertDirect));
    std::printf("bench store.markAnswer ratio=%.2f target<=2\n", median(answerStore) / median(answerDirect));
    return 0;
}
