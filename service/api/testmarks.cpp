// Written tests: uploading the answer copy, and the marks of written and offline tests.
#include "api/endpoints.h"
#include "api/enrolment.h"
#include "api/exams.h"
#include "context.h"
#include "db.h"
#include "filestore.h"

#include <QFile>
#include <QJsonObject>

namespace {

// Builds the one answer shape both result endpoints share. The total comes in separately because
// it sits on the test's row, while `marks` must have been selected with passed_marks, checked_copy
// and remark.
QJsonObject marksJson(Context& c, const QJsonValue& total, const Row& marks)
{
    return {{QStringLiteral("total_marks"), total},
            {QStringLiteral("passed_marks"), marks.integer("passed_marks")},
            {QStringLiteral("checked_copy"), c.fileUrl(marks.value("checked_copy"))},
            {QStringLiteral("remark"), marks.json("remark")}};
}

// Serves every exam type except Objective. Marks are looked up for the signed-in user only, so the
// request cannot name another student.
Reply writtenMarks(Context& c)
{
    const Row exam = exams::require(c, c.form.requiredInt(QStringLiteral("subjective_test_id")));
    if (exam.integer("exam_type") == exams::Objective)
        return Reply::fail(QStringLiteral("This is an objective test; open its result instead."));
    const auto marks = c.db().one("SELECT passed_marks, checked_copy, remark FROM written_marks "
                                  "WHERE exam_id = ? AND user_id = ?",
                                  {exam.integer("id"), c.user().id});
    if (!marks) {
        // This second query only picks the message: a stored copy means the marks are still
        // pending, no copy means there is nothing to mark.
        const bool uploaded = c.db()
                                  .one("SELECT 1 FROM answer_copies WHERE exam_id = ? AND user_id = ?",
                                       {exam.integer("id"), c.user().id})
                                  .has_value();
        return Reply::fail(uploaded ? QStringLiteral("Your marks have not been published yet.")
                                    : QStringLiteral("You did not upload an answer copy for this test."));
    }
    return Reply::ok(marksJson(c, QJsonValue(exam.integer("total_marks")), *marks));
}

Reply offlineMarks(Context& c)
{
    // The key must stay spelled as the request carries it; a corrected spelling would look up a
    // different field.
    const qint64 testId = c.form.requiredInt(QStringLiteral("offline_test_reuslt_id"));
    const auto test = c.db().one("SELECT course_id, total_marks FROM offline_tests WHERE id = ?", {testId});
    if (!test)
        return Reply::fail(QStringLiteral("Test not found."));
    // The course is known only from the test's row, so enrolment is checked after that lookup, but
    // before any marks are read.
    enrolment::requireCourse(c, test->integer("course_id"));
    const auto marks = c.db().one("SELECT passed_marks, checked_copy, remark FROM offline_results "
                                  "WHERE offline_test_id = ? AND user_id = ?",
                                  {testId, c.user().id});
    if (!marks)
        return Reply::fail(QStringLiteral("Your marks for this test have not been published yet."));
    return Reply::ok(marksJson(c, QJsonValue(test->integer("total_marks")), *marks));
}

// Takes one answer copy per user and exam. The cheap checks on type, course, time and attachment
// come first, so a refused request never reaches the file store.
Reply uploadCopy(Context& c)
{
    const Row exam = exams::require(c, c.form.requiredInt(QStringLiteral("subjective_test_id")));
    const qint64 examId = exam.integer("id");
    if (exam.integer("exam_type") == exams::Objective)
        return Reply::fail(QStringLiteral("This is an objective test; it takes no answer copy."));
    // The course is optional and only cross-checked; when it is left out, the exam's own course
    // stands.
    const std::optional<qint64> courseId = c.form.optionalInt(QStringLiteral("course_id"));
    if (courseId && *courseId != exam.integer("course_id"))
        return Reply::fail(QStringLiteral("course_id does not match this test."));
    // The start is inclusive and the end exclusive: with start_at 1000 and end_at 4600, a copy is
    // taken at 1000 and at 4599, but not at 4600.
    if (exam.integer("start_at") > c.now)
        return Reply::fail(QStringLiteral("This test has not started yet."));
    if (exam.integer("end_at") <= c.now)
        return Reply::fail(QStringLiteral("This test has ended; answer copies are no longer accepted."));
    const FormPart* copy = c.form.file(QStringLiteral("paper_copy"));
    if (!copy)
        return Reply::fail(QStringLiteral("Please attach your answer copy as a PDF."));
    // "total_marks" comes back from the client too; the test's own value is what counts.

    PendingUploads uploads(c.files());
    // The path is needed before the transaction, since the inserted row records it.
    const QString path = uploads.add(*copy, FileStore::Kind::Pdf);
    // The duplicate check and the insert share one transaction. place() comes after the insert, so
    // an insert that throws never gets as far as placing the file, and a duplicate returns false
    // with nothing inserted.
    const bool stored = c.db().transaction([&] {
        if (c.db().one("SELECT 1 FROM answer_copies WHERE exam_id = ? AND user_id = ?", {examId, c.user().id}))
            return false;
        c.db().exec("INSERT INTO answer_copies(exam_id, user_id, path, original_name, uploaded_at) "
                    "VALUES(?, ?, ?, ?, ?)",
                    {examId, c.user().id, path, copy->fileName.left(255), c.now});
        uploads.place();
        return true;
    });
    if (!stored)
        return Reply::fail(QStringLiteral("You have already uploaded your answer copy."));
    // Reached only once the transaction has returned true; the duplicate path and exceptions leave
    // without this call.
    uploads.kept();
    return Reply::ok(QJsonValue::Null, QStringLiteral("Your answer copy has been uploaded."));
}

} // namespace

std::vector<Endpoint> testMarksEndpoints()
{
    return {
        {"/exam-student-marks", writtenMarks},
        {"/offline-tests-result", offlineMarks},
        {.path = "/exam-save-copy", .handler = uploadCopy, .createsRecords = true},
    };
}
