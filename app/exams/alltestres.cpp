#include "exams/alltestres.h"

#include "kit/jsonreader.h"
#include "kit/qmlvalues.h"

AllTestRes AllTestRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    AllTestRes t;
    t.examName = r.optString(QStringLiteral("exam_name"));
    t.examId = r.optInteger(QStringLiteral("exam_id"));
    t.examType = r.optInteger(QStringLiteral("exam_type"));
    t.markPerQuestion = r.optReal(QStringLiteral("mark_per_question"));
    t.negativeWeightage = r.optReal(QStringLiteral("negative_weightage"));
    t.courseName = r.optString(QStringLiteral("course_name"));
    t.id = r.optInteger(QStringLiteral("id"));
    t.examDate = r.optString(QStringLiteral("exam_date"));
    t.courseId = r.optInteger(QStringLiteral("course_id"));
    t.startTime = r.optString(QStringLiteral("start_time"));
    t.copyPath = r.optString(QStringLiteral("copy_path"));
    t.endTime = r.optString(QStringLiteral("end_time"));
    t.resultTime = r.optString(QStringLiteral("result_time"));
    t.serverStartTime = r.optDateTime(QStringLiteral("server_start_time"));
    t.serverEndTime = r.optDateTime(QStringLiteral("server_end_time"));
    t.serverResultTime = r.optDateTime(QStringLiteral("server_result_time"));
    t.alreadySubmitted = r.optInteger(QStringLiteral("already_submitted"));
    t.alreadySubmittedMsg = r.optString(QStringLiteral("already_submitted_msg"));
    t.answerKey = r.optString(QStringLiteral("answer_key"));
    t.totalMarks = r.any(QStringLiteral("total_marks"));
    t.questionPaper = r.optString(QStringLiteral("question_paper"));
    t.questionSet = r.list(QStringLiteral("question_set"), &QuestionSetElementRes::fromJson);
    return t;
}

QString AllTestRes::toJsonText() const
{
    return json::Writer()
        .add(QStringLiteral("exam_name"), json::orNull(examName))
        .add(QStringLiteral("exam_id"), json::orNull(examId))
        .add(QStringLiteral("exam_type"), json::orNull(examType))
        .add(QStringLiteral("mark_per_question"), json::orNull(markPerQuestion))
        .add(QStringLiteral("negative_weightage"), json::orNull(negativeWeightage))
        .add(QStringLiteral("course_name"), json::orNull(courseName))
        .add(QStringLiteral("id"), json::orNull(id))
        .add(QStringLiteral("exam_date"), json::orNull(examDate))
        .add(QStringLiteral("course_id"), json::orNull(courseId))
        .add(QStringLiteral("start_time"), json::orNull(startTime))
        .add(QStringLiteral("copy_path"), json::orNull(copyPath))
        .add(QStringLiteral("end_time"), json::orNull(endTime))
        .add(QStringLiteral("result_time"), json::orNull(resultTime))
        .add(QStringLiteral("server_start_time"), json::orNull(serverStartTime))
        .add(QStringLiteral("server_end_time"), json::orNull(serverEndTime))
        .add(QStringLiteral("server_result_time"), json::orNull(serverResultTime))
        .add(QStringLiteral("already_submitted"), json::orNull(alreadySubmitted))
        .add(QStringLiteral("already_submitted_msg"), json::orNull(alreadySubmittedMsg))
        .add(QStringLiteral("answer_key"), json::orNull(answerKey))
        .add(QStringLiteral("total_marks"), totalMarks)
        .add(QStringLiteral("question_paper"), json::orNull(questionPaper))
        .addText(QStringLiteral("question_set"), json::listText(questionSet))
        .text();
}

QJsonObject AllTestRes::toJson() const
{
    return json::objectFromText(toJsonText());
}

QList<AllTestRes> allTestResFromJson(const QByteArray& text)
{
    return json::listFrom(json::parseText(text), &AllTestRes::fromJson);
}

QVariant AllTestRes::examNameValue() const
{
    return qmlvalues::of(examName);
}
QVariant AllTestRes::examIdValue() const
{
    return qmlvalues::of(examId);
}
QVariant AllTestRes::examTypeValue() const
{
    return qmlvalues::of(examType);
}
QVariant AllTestRes::markPerQuestionValue() const
{
    return qmlvalues::of(markPerQuestion);
}
QVariant AllTestRes::negativeWeightageValue() const
{
    return qmlvalues::of(negativeWeightage);
}
QVariant AllTestRes::courseNameValue() const
{
    return qmlvalues::of(courseName);
}
QVariant AllTestRes::idValue() const
{
    return qmlvalues::of(id);
}
QVariant AllTestRes::examDateValue() const
{
    return qmlvalues::of(examDate);
}
QVariant AllTestRes::courseIdValue() const
{
    return qmlvalues::of(courseId);
}
QVariant AllTestRes::startTimeValue() const
{
    return qmlvalues::of(startTime);
}
QVariant AllTestRes::copyPathValue() const
{
    return qmlvalues::of(copyPath);
}
QVariant AllTestRes::endTimeValue() const
{
    return qmlvalues::of(endTime);
}
QVariant AllTestRes::serverStartTimeValue() const
{
    return qmlvalues::of(serverStartTime);
}
QVariant AllTestRes::serverEndTimeValue() const
{
    return qmlvalues::of(serverEndTime);
}
QVariant AllTestRes::alreadySubmittedValue() const
{
    return qmlvalues::of(alreadySubmitted);
}
QVariant AllTestRes::alreadySubmittedMsgValue() const
{
    return qmlvalues::of(alreadySubmittedMsg);
}
QVariant AllTestRes::answerKeyValue() const
{
    return qmlvalues::of(answerKey);
}
QVariant AllTestRes::questionPaperValue() const
{
    return qmlvalues::of(questionPaper);
}
QVariantList AllTestRes::questionSetValue() const
{
    return qmlvalues::listOf(questionSet);
}
