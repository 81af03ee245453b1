#pragma once

// The local copy of the objective test being taken ("qor_database_window.db" in
// the per-user application data folder). The test is copied in when the student
// starts it; every answer, review mark, visit and clearing is written here, so a
// student who comes back to a running test finds the earlier answers.
//
// Every operation runs on the file's worker thread and is awaited:
//     const QuestionSetElementRes q = co_await DatabaseHelperWindows::instance().markAnswer(exam, question, option);
// The awaiting coroutine resumes on its own thread (the UI thread). A failure
// (file not openable, statement failed, question not stored) is thrown from the
// co_await as DatabaseError; when an operation fails, nothing it wrote stays.
#include "exams/alltestres.h"
#include "store/databaseerror.h"

#include <QCoroTask>
#include <memory>
#include <optional>

class SqlWorker;

class DatabaseHelperWindows
{
public:
    static constexpr int version = 1;
    static QString fileName() { return QStringLiteral("qor_database_window.db"); }

    // The shared accessor; other accessors made with the constructor use the
    // same connection.
    static DatabaseHelperWindows& instance();

    QCoro::Task<> insertExamData(AllTestRes test);
    QCoro::Task<std::optional<AllTestRes>> getAllExamData(qint64 examId);
    QCoro::Task<QuestionSetElementRes> getExamDataByQuestionBankId(qint64 examId, qint64 questionBankId);
    QCoro::Task<QuestionSetElementRes> markAnswer(qint64 examId, qint64 questionBankId, qint64 optionId);
    QCoro::Task<QuestionSetElementRes> markForReview(qint64 examId, qint64 questionBankId, bool marked);
    QCoro::Task<QuestionSetElementRes> markViewed(qint64 examId, qint64 questionBankId);
    QCoro::Task<QuestionSetElementRes> clearQuestion(qint64 examId, qint64 questionBankId);

    // The full path of the file in the current application data folder.
    static QString path();

private:
    // The worker of the file, found (and started) by the first operation.
    std::shared_ptr<SqlWorker> database();
};
