#include "exams/resultsheet.h"

#include "exams/testsheet.h"

#include <cmath>

namespace resultsheet {
namespace {

const QString kMissing = QStringLiteral("-");

template <class T> QString shown(const std::optional<T>& value)
{
    if (!value)
        return kMissing;
    if constexpr (std::is_same_v<T, QString>)
        return *value;
    else
        return QString::number(*value);
}

QString pair(const std::optional<qint64>& part, const std::optional<qint64>& whole)
{
    return shown(part) + QLatin1Char('/') + shown(whole);
}

// The chosen option as the completed list sends it: a number, or a number in
// a string; anything else chose nothing.
std::optional<qint64> submittedOption(const QJsonValue& value)
{
    if (value.isDouble())
        return qint64(value.toDouble());
    if (value.isString()) {
        bool ok = false;
        const qint64 id = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return id;
    }
    return std::nullopt;
}

QString markName(OptionMark mark)
{
    switch (mark) {
    case OptionMark::right:
        return QStringLiteral("right");
    case OptionMark::wrong:
        return QStringLiteral("wrong");
    case OptionMark::other:
        break;
    }
    return QStringLiteral("other");
}

} // namespace

qint64 resultExamId(const AllTestRes& test)
{
    return test.examId.value_or(1);
}

QVariantMap resultTexts(const ObjectiveResultRes& r)
{
    const QString percentage = r.percentage ? QString::number(*r.percentage) + QLatin1Char('%') : kMissing;
    return {
        {QStringLiteral("rank"), shown(r.rank)},
        {QStringLiteral("score"), pair(r.receivedMarks, r.totalMarks)},
        {QStringLiteral("appeared"), shown(r.totalStudentAppreared)},
        {QStringLiteral("duration"), shown(r.testDuration)},
        {QStringLiteral("percentage"), percentage},
        {QStringLiteral("attempted"), pair(r.attemptQuestions, r.totalQuestions)},
        {QStringLiteral("best"), shown(r.bestScore)},
        {QStringLiteral("average"), shown(r.averageScore)},
        {QStringLiteral("testName"), shown(r.testName)},
        {QStringLiteral("timeTaken"), shown(r.timeTaken)},
        {QStringLiteral("correct"), shown(r.correctQuestions)},
        {QStringLiteral("incorrect"), shown(r.incorrectQuestions)},
        {QStringLiteral("attemptCount"), shown(r.attemptQuestions)},
        {QStringLiteral("unattempted"), shown(r.unattemptQuestions)},
    };
}

const record::Description<LeaderboardRow>& LeaderboardRow::fields()
{
    static const auto description
        = record::describe(record::role<&LeaderboardRow::name>("name"), record::role<&LeaderboardRow::marks>("marks"),
                           record::role<&LeaderboardRow::rank>("rank"));
    return description;
}

QList<LeaderboardRow> leaderboardRows(const ObjectiveResultRes& result)
{
    QList<LeaderboardRow> rows;
    if (!result.leaderboard)
        return rows;
    rows.reserve(result.leaderboard->size());
    for (const Leaderboard& entry : *result.leaderboard)
        rows.append({entry.name.value_or(QString()), shown(entry.receivedMarks), shown(entry.rank)});
    return rows;
}

OptionMark optionMark(const QuestionSetElementRes& question, const OptionRes& option)
{
    if (!option.questionBankOptionId)
        return OptionMark::other;
    if (question.answerId == option.questionBankOptionId)
        return OptionMark::right;
    if (submittedOption(question.submittedAnswerId) == option.questionBankOptionId)
        return OptionMark::wrong;
    return OptionMark::other;
}

QString solutionsLine(const AllTestRes& test)
{
    const QString perQuestion = test.markPerQuestion && std::isfinite(*test.markPerQuestion)
        ? QString::number(qint64(std::trunc(*test.markPerQuestion)))
        : QStringLiteral("null");
    const QString negative = test.negativeWeightage ? Form::valueText(*test.negativeWeightage) : QStringLiteral("null");
    return test.examName.value_or(QString()) + QStringLiteral("( Pos Marks: ") + perQuestion
        + QStringLiteral(", Neg Marking: ") + negative + QStringLiteral(" )");
}

QVariantList solutionQuestions(const AllTestRes& test)
{
    QVariantList questions;
    for (const QuestionSetElementRes& question : test.questionSet) {
        QVariantList options;
        int number = 0;
        for (const OptionRes& option : question.options) {
            options.append(QVariantMap{{QStringLiteral("number"), ++number},
                                       {QStringLiteral("value"), option.value.value_or(QString())},
                                       {QStringLiteral("mark"), markName(optionMark(question, option))}});
        }
        const QString text = question.question.value_or(QString());
        questions.append(QVariantMap{{QStringLiteral("question"), text},
                                     {QStringLiteral("rich"), testsheet::hasRichContent(text)},
                                     {QStringLiteral("options"), options}});
    }
    return questions;
}

Form marksForm(const AllTestRes& test, bool offline, const QString& token)
{
    auto id = [](const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); };
    if (offline)
        return Form{{QStringLiteral("token"), token}, {QStringLiteral("offline_test_reuslt_id"), id(test.id)}};
    return Form{{QStringLiteral("token"), token}, {QStringLiteral("subjective_test_id"), id(test.examId)}};
}

} // namespace resultsheet
