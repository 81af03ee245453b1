/*
 * Turns a test result and the questions of a finished test into the texts and rows that pages
 * show, and builds the request form for marks. Absent numbers and texts mostly become a dash
 * through the local shown(), so resultTexts() and leaderboardRows() need no checks of their own
 * for them. solutionOptions() numbers the options and lets optionMark() judge each one against the
 * right and the submitted answer. Nothing here keeps state; every result depends on the arguments
 * alone.
 */
#include "exams/resultsheet.h"

#include "core/displaytext.h"

#include <cmath>

namespace resultsheet {
namespace {

const QString kMissing = QStringLiteral("-");

template <class T> QString shown(const std::optional<T>& value)
{
    if (!value)
        return kMissing;
    // QString::number() has no overload for a QString, so the choice must be made at compile time.
    if constexpr (std::is_same_v<T, QString>)
        return *value;
    else
        return QString::number(*value);
}

// Each side is filled in by itself: 12 and 50 give "12/50", an absent part gives "-/50".
QString pair(const std::optional<qint64>& part, const std::optional<qint64>& whole)
{
    return shown(part) + QLatin1Char('/') + shown(whole);
}

// The chosen option as the completed list sends it: a number, or a number in
// a string; anything else chose nothing.
std::optional<qint64> submittedOption(const QJsonValue& value)
{
    // Qt reports every JSON number as a double, whole ones included. 42 gives 42, and the string "
    // 42 " gives the same after trimming, while "abc" or an empty string falls through to no
    // choice.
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

ResultTexts resultTexts(const ObjectiveResultRes& r)
{
    ResultTexts texts;
    texts.rank = shown(r.rank);
    texts.score = pair(r.receivedMarks, r.totalMarks);
    texts.appeared = shown(r.totalStudentAppreared);
    texts.duration = shown(r.testDuration);
    // Not left to shown(), as an absent percentage has to read "-" and not "-%".
    texts.percentage = r.percentage ? QString::number(*r.percentage) + QLatin1Char('%') : kMissing;
    texts.attempted = pair(r.attemptQuestions, r.totalQuestions);
    texts.best = shown(r.bestScore);
    texts.average = shown(r.averageScore);
    texts.testName = shown(r.testName);
    texts.timeTaken = shown(r.timeTaken);
    texts.correct = shown(r.correctQuestions);
    texts.incorrect = shown(r.incorrectQuestions);
    texts.attemptCount = shown(r.attemptQuestions);
    texts.unattempted = shown(r.unattemptQuestions);
    return texts;
}

const record::Description<LeaderboardRow>& LeaderboardRow::fields()
{
    static const record::Description<LeaderboardRow> description{
        record::role<&LeaderboardRow::name>("name"),
        record::role<&LeaderboardRow::marks>("marks"),
        record::role<&LeaderboardRow::rank>("rank"),
    };
    return description;
}

QList<LeaderboardRow> leaderboardRows(const ObjectiveResultRes& result)
{
    QList<LeaderboardRow> rows;
    if (!result.leaderboard)
        return rows;
    rows.reserve(result.leaderboard->size());
    // An absent name becomes an empty text, unlike marks and rank, which become a dash.
    for (const Leaderboard& entry : *result.leaderboard)
        rows.append({entry.name.value_or(QString()), shown(entry.receivedMarks), shown(entry.rank)});
    return rows;
}

OptionMark optionMark(const QuestionSetElementRes& question, const OptionRes& option)
{
    // Has to come first: two empty optionals compare equal, so an option without an id would pass
    // as right in a question without an answer id.
    if (!option.questionBankOptionId)
        return OptionMark::other;
    // Tested before the submitted answer, so a correct choice is right and not wrong. With answer
    // 12 and submitted 13, options 11, 12 and 13 come out as other, right and wrong.
    if (question.answerId == option.questionBankOptionId)
        return OptionMark::right;
    if (submittedOption(question.submittedAnswerId) == option.questionBankOptionId)
        return OptionMark::wrong;
    return OptionMark::other;
}

QString solutionsLine(const AllTestRes& test)
{
    // The fraction is cut off, so 2.5 shows as 2. Infinity and NaN are kept out because converting
    // them to qint64 is undefined; they show as "null", like an absent value.
    const QString perQuestion = test.markPerQuestion && std::isfinite(*test.markPerQuestion)
        ? QString::number(qint64(std::trunc(*test.markPerQuestion)))
        : QStringLiteral("null");
    const QString negative = test.negativeWeightage ? Form::valueText(*test.negativeWeightage) : QStringLiteral("null");
    return test.examName.value_or(QString()) + QStringLiteral("( Pos Marks: ") + perQuestion
        + QStringLiteral(", Neg Marking: ") + negative + QStringLiteral(" )");
}

const record::Description<SolutionOption>& SolutionOption::fields()
{
    static const record::Description<SolutionOption> description{
        record::role<&SolutionOption::number>("number"),
        record::role<&SolutionOption::value, record::markup>("value"),
        record::role<&SolutionOption::mark, record::raw>("mark"),
    };
    return description;
}

QList<SolutionOption> solutionOptions(const QuestionSetElementRes& question)
{
    QList<SolutionOption> options;
    int number = 0;
    // The number is raised before use, so the options count from 1 in the order of the question's
    // list.
    for (const OptionRes& option : question.options)
        options.append({++number, option.value.value_or(QString()), markName(optionMark(question, option))});
    return options;
}

Form marksForm(const AllTestRes& test, bool offline, const QString& token)
{
    // An absent id becomes an invalid QVariant, so the form still names the key instead of sending
    // a made-up id.
    auto id = [](const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); };
    // The two kinds of test are found by different ids: an offline one by the record's `id`, any
    // other by its exam id.
    if (offline)
        return Form{{QStringLiteral("token"), token}, {QStringLiteral("offline_test_reuslt_id"), id(test.id)}};
    return Form{{QStringLiteral("token"), token}, {QStringLiteral("subjective_test_id"), id(test.examId)}};
}

} // namespace resultsheet

// Unlike the shown() used above, which puts a dash for an absent value, this passes finished texts
// through displaytext::shown(). It works on a copy, and a text added to ResultTexts must join the
// list below to be treated too.
ResultTexts ResultTexts::shown() const
{
    ResultTexts out = *this;
    for (QString* text :
         {&out.rank, &out.score, &out.appeared, &out.duration, &out.percentage, &out.attempted, &out.best, &out.average,
          &out.testName, &out.timeTaken, &out.correct, &out.incorrect, &out.attemptCount, &out.unattempted})
        *text = displaytext::shown(*text);
    return out;
}
