// The demo's always-live objective tests: a rolling window around the moment they are asked
// about, so the demo student can start them at any time. One is long (200 questions), one
// shows a picture and a table. Nobody has submitted either.
#include "demo/seeder.h"

#include <QStringList>

#include <array>

namespace demo {
namespace {

// Kept as offsets from the service's clock at each request (see api/exams.h).
constexpr qint64 rollingStart = -hour, rollingEnd = 2 * hour;

struct Generated
{
    QString text;
    std::array<qint64, 4> values; // the right one first
    QString unit;
};

// Question `i` of the marathon: eight kinds of quick arithmetic, numbers varying with i so that
// no two questions are the same.
Generated marathonQuestion(int i)
{
    const qint64 a = 3 + (i * 7) % 17, b = 4 + (i * 11) % 13, n = 10 + (i * 37) % 190;
    const qint64 k = i / 8; // counts the questions of one kind
    const qint64 s = 11 + k;
    switch (i % 8) {
    case 0:
        return {QStringLiteral("What is %1 × %2?").arg(a).arg(b), {a * b, a * b + a, a * b - b, a * (b + 2)}, {}};
    case 1:
        return {QStringLiteral("What is %1 + %2?").arg(n * 3).arg(n + 57),
                {n * 4 + 57, n * 4 + 67, n * 4 + 47, n * 4 + 157},
                {}};
    case 2:
        return {QStringLiteral("What is the square of %1?").arg(s), {s * s, s * 2, (s + 1) * s, s * s + 10}, {}};
    case 3:
        return {QStringLiteral("What is %1% of %2?").arg(b * 5).arg(n * 20),
                {b * n, b * n * 2, b * n + 10, b * n / 2 + 1},
                {}};
    case 4:
        return {QStringLiteral("How many metres are there in %1 km?").arg(double(k + 1) / 2),
                {(k + 1) * 500, (k + 1) * 50, (k + 1) * 5000, (k + 1) * 5},
                QStringLiteral(" m")};
    case 5:
        return {QStringLiteral("A cyclist covers %1 km in %2 hours. What is the average speed?").arg(a * b).arg(b),
                {a, a + 2, a * 2, a * 3},
                QStringLiteral(" km/h")};
    case 6:
        return {QStringLiteral("Which number comes next: %1, %2, %3, …?").arg(n).arg(n + a).arg(n + 2 * a),
                {n + 3 * a, n + 3 * a + 1, n + 4 * a, n + 2 * a + 1},
                {}};
    default:
        return {QStringLiteral("What is %1 − %2?").arg(n * 5).arg(n + b),
                {n * 4 - b, n * 4 - b + 10, n * 4 + b + 1, n * 4 - b - 1},
                {}};
    }
}

struct Question
{
    QString text;
    QStringList options;
    int right;
};

qint64 addRollingExam(Db& db, qint64 course, const QString& name, double marks, double negative,
                      const std::vector<Question>& questions)
{
    const qint64 exam = db.exec("INSERT INTO exams(course_id, name, exam_type, mark_per_question, negative_weightage, "
                                "start_at, end_at, result_at, rolling) VALUES(?, ?, 2, ?, ?, ?, ?, ?, 1)",
                                {course, name, marks, negative, rollingStart, rollingEnd, rollingEnd});
    int sort = 0;
    for (const Question& q : questions) {
        const qint64 question
            = db.exec("INSERT INTO questions(exam_id, question, sort) VALUES(?, ?, ?)", {exam, q.text, ++sort});
        qint64 right = 0;
        for (int i = 0; i < q.options.size(); ++i) {
            const qint64 option = db.exec("INSERT INTO options(question_id, key, value, sort) VALUES(?, ?, ?, ?)",
                                          {question, QString(QLatin1Char('A' + i)), q.options[i], i + 1});
            if (i == q.right)
                right = option;
        }
        db.exec("UPDATE questions SET answer_option_id = ? WHERE id = ?", {right, question});
    }
    return exam;
}

std::vector<Question> marathon()
{
    std::vector<Question> questions;
    for (int i = 0; i < 200; ++i) {
        const Generated g = marathonQuestion(i);
        // The right answer moves round the four places.
        const int right = (i * 3 + 1) % 4;
        QStringList options;
        for (int k = 0; k < 4; ++k)
            options << QString::number(g.values[size_t((k - right + 4) % 4)]) + g.unit;
        questions.push_back({QStringLiteral("<p>%1</p>").arg(g.text), options, right});
    }
    return questions;
}

std::vector<Question> circuits(Media& media)
{
    // Addresses in question texts are made absolute per request, like those of the
    // information pages, so they work through whatever address the client used.
    const QString resistor
        = media.picture(QStringLiteral("tests/resistor-label.png"), QStringLiteral("1 kΩ ±5%"),
                        QStringLiteral("brown · black · red · gold"), QColor(0x8d, 0x6e, 0x63), QSize(480, 270));
    return {
        {QStringLiteral("<p>The label in the picture gives the value of a resistor. What does a resistor limit in a "
                        "circuit?</p><p><img src=\"{{files}}/%1\" width=\"320\" alt=\"Resistor label\"></p>")
             .arg(resistor),
         {QStringLiteral("Frequency"), QStringLiteral("Current"), QStringLiteral("Mass"), QStringLiteral("Colour")},
         1},
        {QStringLiteral("<p>Readings across one resistor:</p><table border=\"1\" cellpadding=\"4\">"
                        "<tr><th>Voltage (V)</th><th>Current (A)</th></tr><tr><td>2</td><td>0.5</td></tr>"
                        "<tr><td>4</td><td>1.0</td></tr><tr><td>6</td><td>1.5</td></tr></table>"
                        "<p>What is its resistance?</p>"),
         {QStringLiteral("0.25 Ω"), QStringLiteral("2 Ω"), QStringLiteral("4 Ω"), QStringLiteral("8 Ω")},
         2},
        {QStringLiteral("Two 6 Ω resistors in parallel have a combined resistance of…"),
         {QStringLiteral("12 Ω"), QStringLiteral("6 Ω"), QStringLiteral("3 Ω"), QStringLiteral("36 Ω")},
         2},
        {QStringLiteral("The SI unit of electric charge is the…"),
         {QStringLiteral("coulomb"), QStringLiteral("ampere"), QStringLiteral("volt"), QStringLiteral("ohm")},
         0},
        {QStringLiteral("<p>A 12 V battery drives 3 A through a lamp. What power does the lamp use?</p>"),
         {QStringLiteral("4 W"), QStringLiteral("15 W"), QStringLiteral("36 W"), QStringLiteral("9 W")},
         2},
    };
}

qint64 courseId(Db& db, const char* title)
{
    return db.one("SELECT id FROM courses WHERE title = ?", {QString::fromUtf8(title)})->integer("id");
}

} // namespace

void seedRollingTests(Db& db, Media& media)
{
    addRollingExam(db, courseId(db, "Mathematics Crash Course"), QStringLiteral("Mental Maths Marathon"), 1.0, 0.25,
                   marathon());
    addRollingExam(db, courseId(db, "Physics Foundation"), QStringLiteral("Electric Circuits Practice"), 4.0, 1.0,
                   circuits(media));
}

} // namespace demo
