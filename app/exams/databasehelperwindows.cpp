/*
 * Turns each operation on the local test store into a lambda and hands it to the SqlWorker of the
 * store's file, where an examstore function does the SQL. The methods keep no state of their own:
 * database() asks for the worker by path on every call, and the task from run() goes straight back
 * to the caller, whose co_await then receives the result or the exception.
 */
#include "exams/databasehelperwindows.h"

#include "core/paths.h"
#include "exams/examstore.h"
#include "store/localschema.h"
#include "store/sqlworker.h"

#include <QDir>

DatabaseHelperWindows& DatabaseHelperWindows::instance()
{
    static DatabaseHelperWindows shared;
    return shared;
}

QString DatabaseHelperWindows::path()
{
    // Worked out on every call, so path() and database() follow paths::appData() when it changes.
    return QDir::toNativeSeparators(QDir(paths::appData()).filePath(fileName()));
}

std::shared_ptr<SqlWorker> DatabaseHelperWindows::database()
{
    return SqlWorker::forFile(path(), localSchema(version, QStringLiteral("trying to create.....")));
}

QCoro::Task<> DatabaseHelperWindows::insertExamData(AllTestRes test)
{
    // This function is not a coroutine, so its parameter is gone once the task is returned. The
    // lambda therefore owns the test, and moving it in spares a copy.
    return database()->run<void>([test = std::move(test)](QSqlDatabase& db) { examstore::insert(db, test); });
}

QCoro::Task<std::optional<AllTestRes>> DatabaseHelperWindows::getAllExamData(qint64 examId)
{
    return database()->run<std::optional<AllTestRes>>(
        [examId](QSqlDatabase& db) { return examstore::read(db, examId); });
}

QCoro::Task<QuestionSetElementRes> DatabaseHelperWindows::getExamDataByQuestionBankId(qint64 examId,
                                                                                      qint64 questionBankId)
{
    // The ids are captured by value for the same reason: a reference would outlive the parameters.
    return database()->run<QuestionSetElementRes>(
        [=](QSqlDatabase& db) { return examstore::readQuestion(db, examId, questionBankId); });
}

QCoro::Task<QuestionSetElementRes> DatabaseHelperWindows::markAnswer(qint64 examId, qint64 questionBankId,
                                                                     qint64 optionId)
{
    return database()->run<QuestionSetElementRes>(
        [=](QSqlDatabase& db) { return examstore::markAnswer(db, examId, questionBankId, optionId); });
}

QCoro::Task<QuestionSetElementRes> DatabaseHelperWindows::markForReview(qint64 examId, qint64 questionBankId,
                                                                        bool marked)
{
    return database()->run<QuestionSetElementRes>(
        [=](QSqlDatabase& db) { return examstore::markForReview(db, examId, questionBankId, marked); });
}

QCoro::Task<QuestionSetElementRes> DatabaseHelperWindows::markViewed(qint64 examId, qint64 questionBankId)
{
    return database()->run<QuestionSetElementRes>(
        [=](QSqlDatabase& db) { return examstore::markViewed(db, examId, questionBankId); });
}

QCoro::Task<QuestionSetElementRes> DatabaseHelperWindows::clearQuestion(qint64 examId, qint64 questionBankId)
{
    return database()->run<QuestionSetElementRes>(
        [=](QSqlDatabase& db) { return examstore::clearQuestion(db, examId, questionBankId); });
}
