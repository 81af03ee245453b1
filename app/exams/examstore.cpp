/*
 * Reads and writes a test as rows of three tables: exam, questions and options, where a question
 * is found by its own id together with the exam id. The functions get an open connection and keep
 * nothing between calls except the statements that sql::kept() holds for reuse. Operations that
 * write several rows do so between a sql::Transaction and its commit(), and an exception thrown in
 * between leaves before the commit. The answer operations first update the question's row, which
 * also proves that it is stored, and finish by reading the question back with its options.
 */
#include "exams/examstore.h"

#include "core/jsonreader.h"
#include "store/sql.h"

namespace examstore {
namespace {

// Stored rows go through the same strict reader as the service's replies;
// flags are stored as 0 and 1 and are true exactly when 1.
template <class T> T recordFrom(QJsonObject row, std::initializer_list<const char*> flags)
{
    // Replaces the stored integer by a JSON boolean before the reader sees it. 1 becomes true; 0,
    // 2, null or a column that is not there becomes false, since toInteger(0) falls back to 0.
    for (const char* flag : flags)
        row.insert(QLatin1String(flag), row.value(QLatin1String(flag)).toInteger(0) == 1);
    // Callers of the store then have one exception type to handle, whether SQL or the reading of a
    // row failed.
    try {
        return T::fromJson(row);
    } catch (const json::ParseError& e) {
        throw DatabaseError(QStringLiteral("a stored row does not read back: %1").arg(QString::fromUtf8(e.what())));
    }
}

// Appended to a statement, hence the leading space. The question id is bound first and the exam id
// second; swapped values would still run but match other rows or none.
const QString kQuestionWhere = QStringLiteral(" WHERE question_bank_id = ? AND exam_id = ?");

// Runs a kept statement; an error thrown while its rows are read releases what
// it holds, so the next operation starts on a clean connection.
template <class F> void readRows(sql::Statement& statement, const QVariantList& values, F&& each)
{
    // A reference to the statement's own query, not a copy, so finish() below acts on the query
    // that is kept.
    QSqlQuery& rows = statement.run(values);
    try {
        while (rows.next())
            each(rows);
    } catch (...) {
        rows.finish();
        throw;
    }
}

void attachOptions(sql::Statement& options, QuestionSetElementRes& question, qint64 examId)
{
    // A question without an id binds NULL, which equals nothing in SQL, so it gets no options.
    // Rows are appended, so the question must come in with an empty list.
    readRows(options, {record::orNull(question.questionBankId), examId}, [&](const QSqlQuery& row) {
        question.options.append(recordFrom<OptionRes>(sql::rowObject(row), {"is_selected"}));
    });
}

// Updates the question's row; a question that is not stored is an error and,
// inside a transaction, undoes everything before it.
void updateQuestion(QSqlDatabase& db, const QString& set, QVariantList values, qint64 examId, qint64 questionBankId)
{
    // The placeholders in `set` come before those of the WHERE clause, so the ids go last. For
    // markForReview(db, 5, 70, true) the values are 1, 70, 5.
    values << questionBankId << examId;
    // An UPDATE that matches no row is not an SQL error, so the count of affected rows is the only
    // sign that the question is missing.
    if (sql::kept(db, QStringLiteral("UPDATE questions SET ") + set + kQuestionWhere).run(values).numRowsAffected()
        == 0)
        throw DatabaseError(QStringLiteral("question %1 of test %2 is not stored").arg(questionBankId).arg(examId));
}

} // namespace

void insert(QSqlDatabase& db, const AllTestRes& test)
{
    // Without an exam id the copy could never be found again, and a second
    // start would store it twice.
    if (!test.examId)
        throw DatabaseError(QStringLiteral("a test without an exam id cannot be stored"));
    // Opened before the check, so looking for the test and copying it belong to one transaction.
    // The early return needs no commit, as nothing was written.
    sql::Transaction transaction(db);
    if (sql::exec(db, QStringLiteral("SELECT 1 FROM exam WHERE exam_id = ?"), {*test.examId}).next())
        return;
    // Values are bound by position and must stay in the order of the column list. Absent members
    // are stored as NULL and so read back as absent.
    sql::exec(db,
              QStringLiteral("INSERT INTO exam (exam_name, exam_id, mark_per_question, negative_weightage, "
                             "course_name, course_id, start_time, id, end_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {record::orNull(test.examName), *test.examId, record::orNull(test.markPerQuestion),
               record::orNull(test.negativeWeightage), record::orNull(test.courseName), record::orNull(test.courseId),
               record::orNull(test.startTime), record::orNull(test.id), record::orNull(test.endTime)});
    sql::BatchInsert questions(
        db, QStringLiteral("questions"),
        {"question_bank_id", "question", "answer_id", "is_mark_review", "is_answered", "is_viewed", "exam_id"});
    sql::BatchInsert options(db, QStringLiteral("options"),
                             {"question_bank_option_id", "key", "value", "is_selected", "exam_id", "question_bank_id"});
    for (const QuestionSetElementRes& q : test.questionSet) {
        questions.add({record::orNull(q.questionBankId), record::orNull(q.question), record::orNull(q.answerId),
                       int(q.isMarkReview), int(q.isAnswered), int(q.isViewed), *test.examId});
        // Each option row repeats the exam id and its question's id, the pair that kQuestionWhere
        // looks for. Without both, the options of a question used in two tests would mix.
        for (const OptionRes& o : q.options)
            options.add({record::orNull(o.questionBankOptionId), record::orNull(o.key), record::orNull(o.value),
                         int(o.isSelected), *test.examId, record::orNull(q.questionBankId)});
    }
    // Rows a batch still holds have to be written before the commit, or the stored test would lack
    // them.
    questions.flush();
    options.flush();
    transaction.commit();
}

std::optional<AllTestRes> read(QSqlDatabase& db, qint64 examId)
{
    QSqlQuery exam = sql::exec(db, QStringLiteral("SELECT * FROM exam WHERE exam_id = ?"), {examId});
    if (!exam.next())
        return std::nullopt;
    AllTestRes test = recordFrom<AllTestRes>(sql::rowObject(exam), {});
    // Done with the exam row; the query is released before the next ones run.
    exam.finish();

    QSqlQuery questions = sql::exec(db, QStringLiteral("SELECT * FROM questions WHERE exam_id = ?"), {examId});
    while (questions.next())
        test.questionSet.append(recordFrom<QuestionSetElementRes>(sql::rowObject(questions),
                                                                  {"is_mark_review", "is_answered", "is_viewed"}));
    // One statement serves every question with new values. A test of 50 questions takes 52
    // selects: the exam, its questions, and the options 50 times.
    sql::Statement options(db, QStringLiteral("SELECT * FROM options") + kQuestionWhere);
    for (QuestionSetElementRes& question : test.questionSet)
        attachOptions(options, question, examId);
    return test;
}

QuestionSetElementRes readQuestion(QSqlDatabase& db, qint64 examId, qint64 questionBankId)
{
    std::optional<QuestionSetElementRes> question;
    readRows(sql::kept(db, QStringLiteral("SELECT * FROM questions") + kQuestionWhere), {questionBankId, examId},
             [&](const QSqlQuery& row) {
                 // Should several rows match, the first one counts and the rest are passed over.
                 if (!question)
                     question = recordFrom<QuestionSetElementRes>(sql::rowObject(row),
                                                                  {"is_mark_review", "is_answered", "is_viewed"});
             });
    if (!question)
        throw DatabaseError(QStringLiteral("question %1 of test %2 is not stored").arg(questionBankId).arg(examId));
    attachOptions(sql::kept(db, QStringLiteral("SELECT * FROM options") + kQuestionWhere), *question, examId);
    return std::move(*question);
}

QuestionSetElementRes markAnswer(QSqlDatabase& db, qint64 examId, qint64 questionBankId, qint64 optionId)
{
    // One transaction, and every statement names the test and the question: the
    // same question stored for another test keeps its own answer.
    sql::Transaction transaction(db);
    // Goes first, so an unknown question fails before any option is touched.
    updateQuestion(db, QStringLiteral("is_answered = 1, is_viewed = 1"), {}, examId, questionBankId);
    // Clearing all options before setting one keeps at most one selected. With options 11, 12 and
    // 13 and 12 chosen earlier, answering 13 sets all three to 0 and then 13 to 1.
    sql::kept(db, QStringLiteral("UPDATE options SET is_selected = 0") + kQuestionWhere).run({questionBankId, examId});
    // No affected row means the id belongs to another question or to none. Throwing here, before
    // the commit, keeps the earlier answer.
    if (sql::kept(db,
                  QStringLiteral("UPDATE options SET is_selected = 1 WHERE question_bank_option_id = ? AND "
                                 "question_bank_id = ? AND exam_id = ?"))
            .run({optionId, questionBankId, examId})
            .numRowsAffected()
        == 0)
        throw DatabaseError(
            QStringLiteral("option %1 is not an option of question %2").arg(optionId).arg(questionBankId));
    transaction.commit();
    return readQuestion(db, examId, questionBankId);
}

QuestionSetElementRes markForReview(QSqlDatabase& db, qint64 examId, qint64 questionBankId, bool marked)
{
    // A single statement, so no transaction is opened here. Passing false takes the mark off; the
    // answered and viewed flags stay as they are.
    updateQuestion(db, QStringLiteral("is_mark_review = ?"), {int(marked)}, examId, questionBankId);
    return readQuestion(db, examId, questionBankId);
}

QuestionSetElementRes markViewed(QSqlDatabase& db, qint64 examId, qint64 questionBankId)
{
    updateQuestion(db, QStringLiteral("is_viewed = 1"), {}, examId, questionBankId);
    return readQuestion(db, examId, questionBankId);
}

QuestionSetElementRes clearQuestion(QSqlDatabase& db, qint64 examId, qint64 questionBankId)
{
    sql::Transaction transaction(db);
    // Clearing takes back the answer and the review mark, but the question still counts as viewed.
    // The selected option lives in another table, hence the transaction around both updates.
    updateQuestion(db, QStringLiteral("is_answered = 0, is_viewed = 1, is_mark_review = 0"), {}, examId,
                   questionBankId);
    sql::kept(db, QStringLiteral("UPDATE options SET is_selected = 0") + kQuestionWhere).run({questionBankId, examId});
    transaction.commit();
    return readQuestion(db, examId, questionBankId);
}

} // namespace examstore
