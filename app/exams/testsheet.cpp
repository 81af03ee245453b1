/*
 * Holds the calculations of an objective test: the submission form, the answer counts, the
 * countdown and marks texts, and the reading of keys and question markup. The functions keep no
 * state between calls and leave their arguments unchanged, so they can be called in any order.
 * TestRun builds its form here before sending and recounts here when answers change.
 */
#include "exams/testsheet.h"

#include <QRegularExpression>
#include <Qt>
#include <stdexcept>

namespace testsheet {

// The first selected option decides. If it has no id the result is the same as with no selection.
std::optional<qint64> selectedOption(const QuestionSetElementRes& question)
{
    for (const OptionRes& option : question.options)
        if (option.isSelected)
            return option.questionBankOptionId;
    return std::nullopt;
}

namespace {

// The real number as the form writes reals ("2.0"); none stays none.
QVariant real(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant number(const std::optional<qint64>& value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

Form submissionForm(const AllTestRes& test, const QString& token)
{
    // Throwing stops the whole submission: sendSubmission logs the reason and sends nothing.
    if (!test.examId)
        throw std::invalid_argument("the running test has no exam id");
    QVariantList entries;
    for (const QuestionSetElementRes& question : test.questionSet) {
        if (!question.questionBankId)
            throw std::invalid_argument("a question of the running test has no question bank id");
        // Each question gets an entry, answered or not, and the test's own values are repeated in
        // each.
        entries.append(Form::map({
            {QStringLiteral("objective_test_id"), *test.examId},
            {QStringLiteral("course_id"), number(test.courseId)},
            {QStringLiteral("question_bank_id"), *question.questionBankId},
            {QStringLiteral("question_bank_option_id"), number(selectedOption(question))},
            {QStringLiteral("answer_id"), number(question.answerId)},
            {QStringLiteral("negative_weightage"), real(test.negativeWeightage)},
            {QStringLiteral("mark_per_question"), real(test.markPerQuestion)},
        }));
    }
    Form form;
    form.add(QStringLiteral("token"), token);
    form.add(QStringLiteral("data_set"), entries);
    return form;
}

Counts counts(const QList<QuestionSetElementRes>& questions)
{
    Counts c;
    for (const QuestionSetElementRes& q : questions) {
        // Attempted and unattempted add up to the number of questions; the other counts overlap
        // them. An unanswered, marked, unviewed question raises unattempted, markedForReview and
        // notVisited.
        if (q.isAnswered) {
            ++c.attempted;
            if (q.isMarkReview)
                ++c.answeredAndMarked;
        } else {
            ++c.unattempted;
            if (q.isMarkReview)
                ++c.markedForReview;
        }
        if (!q.isViewed)
            ++c.notVisited;
    }
    return c;
}

QString remainingText(qint64 remainingUs)
{
    const qint64 seconds = remainingUs / 1000000; // toward zero
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds / 60) % 60;
    const qint64 secs = seconds % 60;
    // The sign is taken once from the total and the parts are printed without theirs: -3725
    // seconds gives "-1:02:05". Half a second below zero rounds to 0 and shows no minus.
    const QString sign = seconds < 0 ? QStringLiteral("-") : QString();
    return sign
        + QStringLiteral("%1:%2:%3")
              .arg(qAbs(hours))
              .arg(qAbs(minutes), 2, 10, QLatin1Char('0'))
              .arg(qAbs(secs), 2, 10, QLatin1Char('0'));
}

QString marksLine(const AllTestRes& test)
{
    // A missing mark is shown as the word null.
    auto real = [](const std::optional<double>& v) { return v ? Form::valueText(*v) : QStringLiteral("null"); };
    return test.examName.value_or(QString()) + QStringLiteral("( Pos Marks: ") + real(test.markPerQuestion)
        + QStringLiteral(", Neg Marking: ") + real(test.negativeWeightage) + QStringLiteral(" )");
}

QString keyAction(int key)
{
    // The digit keys have consecutive codes, so Key_3 gives "3". Key 0 is outside the range and
    // gives an empty string.
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return QString::number(key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Left:
        return QStringLiteral("previous");
    case Qt::Key_Right:
        return QStringLiteral("next");
    case Qt::Key_R:
        return QStringLiteral("review");
    case Qt::Key_Delete:
        return QStringLiteral("clear");
    case Qt::Key_F:
        return QStringLiteral("confirm");
    case Qt::Key_Question:
        return QStringLiteral("shortcuts");
    default:
        return {};
    }
}

bool hasRichContent(const QString& question)
{
    // The start of a tag is enough, as in "<table border", and case counts. Being static, the
    // pattern is set up once.
    static const QRegularExpression tag(QStringLiteral("<(img|table).*?"));
    return tag.match(question).hasMatch();
}

} // namespace testsheet
