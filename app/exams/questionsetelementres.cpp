#include "exams/questionsetelementres.h"

#include "kit/jsonreader.h"
#include "kit/qmlvalues.h"

OptionRes OptionRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    OptionRes o;
    o.questionBankOptionId = r.optInteger(QStringLiteral("question_bank_option_id"));
    o.key = r.optString(QStringLiteral("key"));
    o.value = r.optString(QStringLiteral("value"));
    o.isSelected = r.flag(QStringLiteral("is_selected"));
    return o;
}

QString OptionRes::toJsonText() const
{
    return json::Writer()
        .add(QStringLiteral("question_bank_option_id"), json::orNull(questionBankOptionId))
        .add(QStringLiteral("key"), json::orNull(key))
        .add(QStringLiteral("value"), json::orNull(value))
        .add(QStringLiteral("is_selected"), isSelected)
        .text();
}

QJsonObject OptionRes::toJson() const
{
    return json::objectFromText(toJsonText());
}

QVariant OptionRes::questionBankOptionIdValue() const
{
    return qmlvalues::of(questionBankOptionId);
}
QVariant OptionRes::keyValue() const
{
    return qmlvalues::of(key);
}
QVariant OptionRes::valueValue() const
{
    return qmlvalues::of(value);
}

QuestionSetElementRes QuestionSetElementRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    QuestionSetElementRes q;
    q.questionBankId = r.optInteger(QStringLiteral("question_bank_id"));
    q.question = r.optString(QStringLiteral("question"));
    q.answerId = r.optInteger(QStringLiteral("answer_id"));
    q.submittedAnswerId = r.any(QStringLiteral("submitted_answer_id"));
    q.isMarkReview = r.flag(QStringLiteral("is_mark_review"));
    q.isAnswered = r.flag(QStringLiteral("is_answered"));
    q.isViewed = r.flag(QStringLiteral("is_viewed"));
    q.options = r.list(QStringLiteral("options"), &OptionRes::fromJson);
    return q;
}

QString QuestionSetElementRes::toJsonText() const
{
    return json::Writer()
        .add(QStringLiteral("question_bank_id"), json::orNull(questionBankId))
        .add(QStringLiteral("question"), json::orNull(question))
        .add(QStringLiteral("answer_id"), json::orNull(answerId))
        .add(QStringLiteral("submitted_answer_id"), submittedAnswerId)
        .add(QStringLiteral("is_mark_review"), isMarkReview)
        .add(QStringLiteral("is_answered"), isAnswered)
        .add(QStringLiteral("is_viewed"), isViewed)
        .addText(QStringLiteral("options"), json::listText(options))
        .text();
}

QJsonObject QuestionSetElementRes::toJson() const
{
    return json::objectFromText(toJsonText());
}

QVariant QuestionSetElementRes::questionBankIdValue() const
{
    return qmlvalues::of(questionBankId);
}
QVariant QuestionSetElementRes::questionValue() const
{
    return qmlvalues::of(question);
}
QVariant QuestionSetElementRes::answerIdValue() const
{
    return qmlvalues::of(answerId);
}
QVariantList QuestionSetElementRes::optionsValue() const
{
    return qmlvalues::listOf(options);
}
