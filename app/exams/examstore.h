#pragma once

// The statements of the local test store, run on the store's worker thread.
// Each function is one operation; every failure is a DatabaseError and leaves
// the file as it was before the operation.
#include "exams/alltestres.h"

#include <QSqlDatabase>
#include <optional>

namespace examstore {

// Copies a test with its questions and options in one transaction. A test that
// is already stored is left as it is, so its answers stay.
void insert(QSqlDatabase& db, const AllTestRes& test);

// The stored test with its questions and options, or none.
std::optional<AllTestRes> read(QSqlDatabase& db, qint64 examId);

// One stored question with its options; fails when it is not stored.
QuestionSetElementRes readQuestion(QSqlDatabase& db, qint64 examId, qint64 questionBankId);

// The answer operations; each returns the question as stored afterwards.
QuestionSetElementRes markAnswer(QSqlDatabase& db, qint64 examId, qint64 questionBankId, qint64 optionId);
QuestionSetElementRes markForReview(QSqlDatabase& db, qint64 examId, qint64 questionBankId, bool marked);
QuestionSetElementRes markViewed(QSqlDatabase& db, qint64 examId, qint64 questionBankId);
QuestionSetElementRes clearQuestion(QSqlDatabase& db, qint64 examId, qint64 questionBankId);

} // namespace examstore
