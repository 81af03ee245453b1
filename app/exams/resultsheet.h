#pragma once

// What the result, solutions and marks pages say. Nothing is worked out here:
// every figure is the service's, put into the words and pairs the pages show.
#include "api/form.h"
#include "exams/alltestres.h"
#include "exams/objectiveresultres.h"

#include <QtQml/qqmlregistration.h>

// The result page's texts (see resultsheet::resultTexts).
struct ResultTexts
{
    Q_GADGET
    QML_VALUE_TYPE(resultTexts)
    Q_PROPERTY(QString rank MEMBER rank)
    Q_PROPERTY(QString score MEMBER score)
    Q_PROPERTY(QString appeared MEMBER appeared)
    Q_PROPERTY(QString duration MEMBER duration)
    Q_PROPERTY(QString percentage MEMBER percentage)
    Q_PROPERTY(QString attempted MEMBER attempted)
    Q_PROPERTY(QString best MEMBER best)
    Q_PROPERTY(QString average MEMBER average)
    Q_PROPERTY(QString testName MEMBER testName)
    Q_PROPERTY(QString timeTaken MEMBER timeTaken)
    Q_PROPERTY(QString correct MEMBER correct)
    Q_PROPERTY(QString incorrect MEMBER incorrect)
    Q_PROPERTY(QString attemptCount MEMBER attemptCount)
    Q_PROPERTY(QString unattempted MEMBER unattempted)

public:
    QString rank;
    QString score;
    QString appeared;
    QString duration;
    QString percentage;
    QString attempted;
    QString best;
    QString average;
    QString testName;
    QString timeTaken;
    QString correct;
    QString incorrect;
    QString attemptCount;
    QString unattempted;

    // Every text as the page shows it (see displaytext).
    ResultTexts shown() const;
    friend bool operator==(const ResultTexts&, const ResultTexts&) = default;
};

namespace resultsheet {

// The result to ask for: the test's exam, or exam 1 for a test that names none
// (the service's own default).
qint64 resultExamId(const AllTestRes& test);

// The result page's texts: "score" and "attempted" are pairs ("7/20", "4/5");
// "percentage" ("35%") is shown as the percentile, the percentage and the
// accuracy alike. A member the reply left out shows as "-".
ResultTexts resultTexts(const ObjectiveResultRes& result);
// A row of the leaderboard as the page shows it.
struct LeaderboardRow
{
    QString name;
    QString marks; // "-" when the service sent none
    QString rank;

    static const record::Description<LeaderboardRow>& fields();
    friend bool operator==(const LeaderboardRow&, const LeaderboardRow&) = default;
};
// One row per leaderboard entry, in the order received.
QList<LeaderboardRow> leaderboardRows(const ObjectiveResultRes& result);

// How an option of a checked question is marked.
enum class OptionMark { right, wrong, other };
OptionMark optionMark(const QuestionSetElementRes& question, const OptionRes& option);

// "<name>( Pos Marks: 4, Neg Marking: 1.0 )": the marks per question cut to a
// whole number, the negative marking as sent.
QString solutionsLine(const AllTestRes& test);
// An option of a checked question as the solutions page shows it.
struct SolutionOption
{
    int number = 0; // its position, from 1
    QString value;  // the option's text (markup)
    QString mark;   // "right", "wrong" or "other"

    static const record::Description<SolutionOption>& fields();
    friend bool operator==(const SolutionOption&, const SolutionOption&) = default;
};
QList<SolutionOption> solutionOptions(const QuestionSetElementRes& question);

// The marks request: an offline test by its record, a written one by its exam.
Form marksForm(const AllTestRes& test, bool offline, const QString& token);

} // namespace resultsheet
