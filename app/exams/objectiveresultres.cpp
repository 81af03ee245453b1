#include "exams/objectiveresultres.h"

#include "kit/jsonreader.h"
#include "kit/qmlvalues.h"

#include <array>
#include <utility>

namespace {

using Count = std::optional<qint64> ObjectiveResultRes::*;

// The integer members in the service's order; the leaderboard and the texts follow them.
const std::array<std::pair<const char*, Count>, 12> kCounts{{
    {"received_marks", &ObjectiveResultRes::receivedMarks},
    {"mark_per_question", &ObjectiveResultRes::markPerQuestion},
    {"total_questions", &ObjectiveResultRes::totalQuestions},
    {"attempt_questions", &ObjectiveResultRes::attemptQuestions},
    {"unattempt_questions", &ObjectiveResultRes::unattemptQuestions},
    {"correct_questions", &ObjectiveResultRes::correctQuestions},
    {"incorrect_questions", &ObjectiveResultRes::incorrectQuestions},
    {"total_marks", &ObjectiveResultRes::totalMarks},
    {"percentage", &ObjectiveResultRes::percentage},
    {"total_student_appreared", &ObjectiveResultRes::totalStudentAppreared},
    {"best_score", &ObjectiveResultRes::bestScore},
    {"average_score", &ObjectiveResultRes::averageScore},
}};

} // namespace

Leaderboard Leaderboard::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    Leaderboard l;
    l.name = r.optString(QStringLiteral("name"));
    l.receivedMarks = r.optInteger(QStringLiteral("received_marks"));
    l.rank = r.optInteger(QStringLiteral("rank"));
    return l;
}

QString Leaderboard::toJsonText() const
{
    return json::Writer()
        .add(QStringLiteral("name"), json::orNull(name))
        .add(QStringLiteral("received_marks"), json::orNull(receivedMarks))
        .add(QStringLiteral("rank"), json::orNull(rank))
        .text();
}

QVariant Leaderboard::nameValue() const
{
    return qmlvalues::of(name);
}
QVariant Leaderboard::receivedMarksValue() const
{
    return qmlvalues::of(receivedMarks);
}
QVariant Leaderboard::rankValue() const
{
    return qmlvalues::of(rank);
}

ObjectiveResultRes ObjectiveResultRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    ObjectiveResultRes res;
    for (const auto& [key, member] : kCounts)
        res.*member = r.optInteger(QLatin1String(key));
    res.leaderboard = r.optList(QStringLiteral("leaderboard"), &Leaderboard::fromJson);
    res.rank = r.optInteger(QStringLiteral("rank"));
    res.testDuration = r.optString(QStringLiteral("test_duration"));
    res.timeTaken = r.optString(QStringLiteral("time_taken"));
    res.testName = r.optString(QStringLiteral("test_name"));
    return res;
}

QString ObjectiveResultRes::toJsonText() const
{
    json::Writer writer;
    for (const auto& [key, member] : kCounts)
        writer.add(QLatin1String(key), json::orNull(this->*member));
    if (leaderboard)
        writer.addText(QStringLiteral("leaderboard"), json::listText(*leaderboard));
    else
        writer.add(QStringLiteral("leaderboard"), QJsonValue());
    return writer.add(QStringLiteral("rank"), json::orNull(rank))
        .add(QStringLiteral("test_duration"), json::orNull(testDuration))
        .add(QStringLiteral("time_taken"), json::orNull(timeTaken))
        .add(QStringLiteral("test_name"), json::orNull(testName))
        .text();
}

QJsonObject ObjectiveResultRes::toJson() const
{
    return json::objectFromText(toJsonText());
}

ObjectiveResultRes objectiveResultResFromJson(const QByteArray& text)
{
    return ObjectiveResultRes::fromJson(json::objectFrom(json::parseText(text)));
}

QVariant ObjectiveResultRes::receivedMarksValue() const
{
    return qmlvalues::of(receivedMarks);
}
QVariant ObjectiveResultRes::markPerQuestionValue() const
{
    return qmlvalues::of(markPerQuestion);
}
QVariant ObjectiveResultRes::totalQuestionsValue() const
{
    return qmlvalues::of(totalQuestions);
}
QVariant ObjectiveResultRes::attemptQuestionsValue() const
{
    return qmlvalues::of(attemptQuestions);
}
QVariant ObjectiveResultRes::unattemptQuestionsValue() const
{
    return qmlvalues::of(unattemptQuestions);
}
QVariant ObjectiveResultRes::correctQuestionsValue() const
{
    return qmlvalues::of(correctQuestions);
}
QVariant ObjectiveResultRes::incorrectQuestionsValue() const
{
    return qmlvalues::of(incorrectQuestions);
}
QVariant ObjectiveResultRes::totalMarksValue() const
{
    return qmlvalues::of(totalMarks);
}
QVariant ObjectiveResultRes::percentageValue() const
{
    return qmlvalues::of(percentage);
}
QVariant ObjectiveResultRes::totalStudentApprearedValue() const
{
    return qmlvalues::of(totalStudentAppreared);
}
QVariant ObjectiveResultRes::bestScoreValue() const
{
    return qmlvalues::of(bestScore);
}
QVariant ObjectiveResultRes::averageScoreValue() const
{
    return qmlvalues::of(averageScore);
}
QVariantList ObjectiveResultRes::leaderboardValue() const
{
    return leaderboard ? qmlvalues::listOf(*leaderboard) : QVariantList();
}
QVariant ObjectiveResultRes::rankValue() const
{
    return qmlvalues::of(rank);
}
QVariant ObjectiveResultRes::testDurationValue() const
{
    return qmlvalues::of(testDuration);
}
QVariant ObjectiveResultRes::timeTakenValue() const
{
    return qmlvalues::of(timeTaken);
}
QVariant ObjectiveResultRes::testNameValue() const
{
    return qmlvalues::of(testName);
}
