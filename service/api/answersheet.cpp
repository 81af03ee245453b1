/*
 * Turns the data_set fields of a submitted form into a Sheet, or throws ApiError at the first
 * departure from the expected layout. The work goes in three passes: collect the matching fields
 * in arrival order, check that each position holds the index and key it should, then parse the
 * values one entry at a time. The last pass indexes the fields without bounds checks, so it relies
 * on the second having proved that every entry is complete.
 */
#include "api/answersheet.h"

#include "form.h"
#include "reply.h"

#include <QRegularExpression>

#include <iterator>

namespace answersheet {
namespace {

// Follows the table, so the layout checks adapt to a changed list; the value pass in read()
// addresses keys by fixed positions 0 to 6 and must be edited with it.
constexpr int keyCount = int(std::size(keys));

[[noreturn]] void refuse(const QString& message)
{
    throw ApiError{message};
}

QString fieldOrder()
{
    QStringList names;
    for (const char* key : keys)
        names << QLatin1String(key);
    return names.join(QStringLiteral(", "));
}

// Without required, empty text gives nullopt; with it, empty text throws, which is why read() may
// dereference those results directly.
std::optional<qint64> wholeNumber(const QString& name, const QString& text, bool required)
{
    if (text.isEmpty()) {
        if (required)
            refuse(QStringLiteral("data_set: %1 is required.").arg(name));
        return std::nullopt;
    }
    // Eighteen digits stay below the qint64 limit of about 9.2e18, so the conversion cannot
    // overflow. Signs are refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(text).hasMatch())
        refuse(QStringLiteral("data_set: %1 must be a whole number.").arg(name));
    return text.toLongLong();
}

double real(const QString& name, const QString& text)
{
    // The client writes reals with a decimal point ("4.0"); "4" or "4e0" is not its form.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,9}\\.[0-9]{1,9}$"));
    if (!pattern.match(text).hasMatch())
        refuse(QStringLiteral("data_set: %1 must be a number with a decimal point, such as \"4.0\"; got \"%2\".")
                   .arg(name, text.left(20)));
    return text.toDouble();
}

} // namespace

Sheet read(const Form& form)
{
    // Six digits at most keep the index within int. The key may be any word here; the position
    // check below decides whether it is the right one.
    static const QRegularExpression pattern(QStringLiteral("^data_set\\[([0-9]{1,6})\\]\\[([A-Za-z0-9_]+)\\]$"));
    // The data_set fields in the order they arrived, as (index, key, value).
    struct Field
    {
        int index;
        QString key;
        QString value;
    };
    std::vector<Field> fields;
    for (const FormPart& part : form.parts()) {
        if (!part.name.startsWith(QLatin1String("data_set")))
            continue;
        const QRegularExpressionMatch match = pattern.match(part.name);
        if (!match.hasMatch())
            refuse(QStringLiteral("data_set: %1 is not a field of an answer.").arg(part.name.left(60)));
        if (part.isFile)
            refuse(QStringLiteral("%1 must be a text, not a file.").arg(part.name));
        fields.push_back({match.captured(1).toInt(), match.captured(2), QString::fromUtf8(part.data)});
    }
    if (fields.empty())
        refuse(QStringLiteral("data_set is required."));
    if (fields.front().index != 0 || fields.front().key != QLatin1String(keys[0]))
        refuse(QStringLiteral("data_set must begin with data_set[0][objective_test_id]."));

    Sheet sheet;
    // Position alone fixes what must stand there: at = 9 gives entry 1 and keys[2], so only
    // data_set[1][question_bank_id] passes. A missing, repeated or swapped field breaks the match.
    for (size_t at = 0; at < fields.size(); ++at) {
        const Field& field = fields[at];
        const int entry = int(at) / keyCount;
        const char* key = keys[at % keyCount];
        if (field.index == entry && field.key == QLatin1String(key))
            continue;
        // With eight fields in entry 0, at = 7 expects entry 1 but finds index 0, so the message
        // blames data_set[0].
        const bool startsEntry = at % keyCount == 0;
        // A field of the entry before where this one should begin: that entry has one too many.
        const bool surplus = startsEntry && field.index == entry - 1;
        if (startsEntry && !surplus)
            refuse(QStringLiteral("data_set entries must be numbered 0, 1, 2, … in order without gaps: "
                                  "data_set[%1] came where data_set[%2] was expected.")
                       .arg(field.index)
                       .arg(entry));
        refuse(QStringLiteral("data_set[%1] must hold exactly these fields in this order: %2.")
                   .arg(surplus ? entry - 1 : entry)
                   .arg(fieldOrder()));
    }
    // The loop cannot notice fields missing at the very end. Ten fields leave a remainder of 3,
    // and 10 / 7 names data_set[1].
    if (fields.size() % keyCount != 0)
        refuse(QStringLiteral("data_set[%1] must hold exactly these fields in this order: %2.")
                   .arg(fields.size() / keyCount)
                   .arg(fieldOrder()));

    for (size_t first = 0; first < fields.size(); first += keyCount) {
        auto value = [&](int k) { return fields[first + size_t(k)].value.trimmed(); };
        const qint64 exam = *wholeNumber(QLatin1String(keys[0]), value(0), true);
        const qint64 course = *wholeNumber(QLatin1String(keys[1]), value(1), true);
        const qint64 question = *wholeNumber(QLatin1String(keys[2]), value(2), true);
        const std::optional<qint64> option = wholeNumber(QLatin1String(keys[3]), value(3), false);
        // Checked for form only; the value is not kept.
        wholeNumber(QLatin1String(keys[4]), value(4), false);
        const double negative = real(QLatin1String(keys[5]), value(5));
        const double marks = real(QLatin1String(keys[6]), value(6));
        // The first entry sets the reference for the rest. Parsed numbers are compared, so "4.0"
        // and "4.00" agree.
        if (first == 0) {
            sheet.examId = exam;
            sheet.courseId = course;
            sheet.negativeWeightage = negative;
            sheet.markPerQuestion = marks;
        } else if (exam != sheet.examId) {
            refuse(QStringLiteral("All answers must belong to one test."));
        } else if (course != sheet.courseId || negative != sheet.negativeWeightage || marks != sheet.markPerQuestion) {
            refuse(QStringLiteral("data_set: course_id, negative_weightage and mark_per_question must be the "
                                  "same in every answer."));
        }
        sheet.answers.push_back({question, option});
    }
    return sheet;
}

} // namespace answersheet
