// Demo tests: live, upcoming and completed tests of both kinds with answers and marks, and
// offline tests.
#include "demo/seeder.h"

namespace demo {
namespace {

// One multiple-choice question as it stands in the source. The strings are UTF-8 and go through
// QString::fromUtf8 on their way to the database.
struct Question
{
    // Plain text or HTML; it is stored unchanged, so markup must be well formed and a literal <
    // has to be escaped.
    const char* text;
    // Exactly four, because addExam() reads all four without checking for null.
    const char* options[4];
    // Position in `options`, from 0 to 3. addExam() uses it unchecked as an index to find the id
    // of the right option.
    int right;
};

using Bank = std::vector<Question>;

// Right positions are 0, 0, 1, 2, 0. The answer sheets in seedTests() are written against this
// order, so moving a question or an option changes their results. The third is 2 kg × 3 m/s² = 6
// N, at position 1.
const Bank mechanics = {
    {"What is the SI unit of force?", {"Newton", "Joule", "Watt", "Pascal"}, 0},
    {"A body at rest stays at rest unless a net external force acts on it. Which law is this?",
     {"Newton's first law", "Newton's second law", "Newton's third law", "The law of gravitation"},
     0},
    {"<p>A 2 kg mass accelerates at 3 m/s<sup>2</sup>. What net force acts on it?</p>",
     {"5 N", "6 N", "1.5 N", "9 N"},
     1},
    {"Which of these quantities is a vector?", {"Speed", "Mass", "Velocity", "Time"}, 2},
    {"<p>Fill in the unit:</p><table border=\"1\" cellpadding=\"4\"><tr><th>Quantity</th><th>Unit</th></tr>"
     "<tr><td>Momentum</td><td>?</td></tr></table>",
     {"kg·m/s", "kg·m/s²", "N/m", "J·s"},
     0},
};
// Right positions are 1, 2, 2, 0, 3. Both the live practice test and the upcoming unit test use
// this bank, each with its own rows in the database.
const Bank optics = {
    {"The angle of incidence equals the angle of reflection for…",
     {"plane mirrors only", "every reflecting surface", "lenses", "prisms only"},
     1},
    {"Light travels fastest in…", {"glass", "water", "vacuum", "diamond"}, 2},
    {"A concave mirror can form…",
     {"only virtual images", "only real images", "real and virtual images", "no images"},
     2},
    {"The refractive index of a medium is…", {"c / v", "v / c", "c × v", "v − c"}, 0},
    {"Which colour of white light bends most in a prism?", {"Red", "Yellow", "Green", "Violet"}, 3},
};
// Right positions are 2, 1, 0, 1, 0. Worked: ½ × 2 × 3² = 9 J, and 1000 W × 3600 s = 3.6 MJ.
const Bank energy = {
    {"The work done by a force is zero when the displacement is…",
     {"along the force", "opposite to the force", "perpendicular to the force", "very large"},
     2},
    {"The SI unit of power is…", {"Joule", "Watt", "Newton", "Volt"}, 1},
    {"<p>The kinetic energy of a 2 kg body moving at 3 m/s is…</p>", {"9 J", "6 J", "18 J", "3 J"}, 0},
    {"Energy stored in a stretched spring is…", {"kinetic", "potential", "thermal", "chemical"}, 1},
    {"1 kWh equals…", {"3.6 MJ", "1000 J", "3600 J", "36 MJ"}, 0},
};
// Right positions are 0, 1, 1, 1, 0. Worked: 36 g / 18 g/mol = 2 mol, and 0.5 mol × 44 g/mol = 22
// g.
const Bank moles = {
    {"One mole contains how many particles?", {"6.022 × 10²³", "3.011 × 10²³", "6.022 × 10²²", "1.0 × 10²³"}, 0},
    {"The molar mass of water (H<sub>2</sub>O) is…", {"16 g/mol", "18 g/mol", "20 g/mol", "10 g/mol"}, 1},
    {"How many moles are there in 36 g of water?", {"1", "2", "3", "0.5"}, 1},
    {"At STP one mole of an ideal gas occupies…", {"11.2 L", "22.4 L", "44.8 L", "1 L"}, 1},
    {"The mass of 0.5 mol of CO<sub>2</sub> is…", {"22 g", "44 g", "11 g", "88 g"}, 0},
};
// Right positions are 1, 2, 1, 1, 1; the sheets of the equilibrium test depend on them.
const Bank equilibrium = {
    {"At equilibrium the rates of the forward and backward reactions are…",
     {"zero", "equal", "at their highest", "unrelated"},
     1},
    {"Adding a catalyst to a reaction at equilibrium…",
     {"shifts it to the right", "shifts it to the left", "does not shift it", "stops it"},
     2},
    {"Raising the pressure favours the side with…",
     {"more moles of gas", "fewer moles of gas", "more solid", "more heat"},
     1},
    {"For an exothermic reaction, raising the temperature…",
     {"increases K", "decreases K", "leaves K unchanged", "makes K zero"},
     1},
    {"The unit of K<sub>c</sub> depends on…",
     {"the temperature only", "the change in the number of moles", "the catalyst", "the volume only"},
     1},
};
// Only three questions, where the other banks have five. Right positions are 0, 2, 0: the sum is
// 10 × 11 / 2 = 55 and the discriminant 1 − 4 = −3.
const Bank algebra = {
    {"The roots of x² − 5x + 6 = 0 are…", {"2 and 3", "−2 and −3", "1 and 6", "−1 and −6"}, 0},
    {"The sum of the first 10 natural numbers is…", {"45", "50", "55", "100"}, 2},
    {"The discriminant of x² + x + 1 is…", {"−3", "3", "1", "5"}, 0},
};

// What addExam() hands on to submit(), so that answer sheets can name options by position and
// still be stored with real row ids.
struct Exam
{
    qint64 id = 0;
    // options[q][c] is the row id of option c of question q, both from 0 and in the order of the
    // bank. Empty for a test without a bank.
    std::vector<std::vector<qint64>> options; // option ids per question
};

// Makes a PDF and answers its path below the files root. The key may hold a folder:
// "copies/organic-asha" becomes "demo/tests/copies/organic-asha.pdf". Keys must be unique, as the
// key alone names the file. Answer keys and answer copies are made here too and carry the same
// instructions.
QString paper(Seeder& s, const QString& key, const QString& title, const QStringList& questions)
{
    return s.media.pdf(QStringLiteral("tests/%1.pdf").arg(key), title,
                       {{QStringLiteral("Instructions"),
                         {QStringLiteral("Answer every question. Show your working and the units of every result.")},
                         {}},
                        {QStringLiteral("Questions"), questions, {}}});
}

// Type 2 is an objective test with a bank; type 1 is a written one with a paper and total marks.
// Arguments left out are stored as NULL. `course` must be a key already present in s.courses,
// since QMap's [] would quietly add a missing one with id 0.
Exam addExam(Seeder& s, const QString& course, const QString& name, int type, qint64 start, qint64 end,
             const Bank& bank = {}, QVariant totalMarks = {}, QVariant paperPath = {}, QVariant answerKey = {})
{
    Exam exam;
    const bool objective = type == 2;
    // `end` is bound twice, as end_at and as result_at, so results are due the moment the test
    // closes. Objective tests get 4 and 1 for the two marking columns; written ones get NULL in
    // both.
    exam.id = s.insert("INSERT INTO exams(course_id, name, exam_type, mark_per_question, negative_weightage, "
                       "total_marks, start_at, end_at, result_at, question_paper, answer_key) "
                       "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {s.courses[course], name, type, objective ? QVariant(4.0) : QVariant(),
                        objective ? QVariant(1.0) : QVariant(), totalMarks, start, end, end, paperPath, answerKey});
    // Stored positions start at 1, because the counter is raised before use. submit() relies on
    // them to read the questions back in bank order.
    int sort = 0;
    for (const Question& q : bank) {
        const qint64 question = s.insert("INSERT INTO questions(exam_id, question, sort) VALUES(?, ?, ?)",
                                         {exam.id, QString::fromUtf8(q.text), ++sort});
        std::vector<qint64> ids;
        // Keys run from A to D and positions from 1 to 4, so i = 2 gives "C" at position 3.
        for (int i = 0; i < 4; ++i)
            ids.push_back(s.insert("INSERT INTO options(question_id, key, value, sort) VALUES(?, ?, ?, ?)",
                                   {question, QString(QLatin1Char('A' + i)), QString::fromUtf8(q.options[i]), i + 1}));
        // Done as a second step because the two rows need each other: an option needs its
        // question's id, and the right option has no id until it is inserted.
        s.db.exec("UPDATE questions SET answer_option_id = ? WHERE id = ?", {ids[size_t(q.right)], question});
        exam.options.push_back(ids);
    }
    return exam;
}

// One answer sheet: the chosen option's position per question, -1 for none.
void submit(Seeder& s, const Exam& exam, qint64 user, const std::vector<int>& choices, qint64 at)
{
    // The sheet comes first, since each answer row below refers to its id.
    const qint64 submission = s.insert(
        "INSERT INTO objective_submissions(exam_id, user_id, submitted_at) VALUES(?, ?, ?)", {exam.id, user, at});
    // The Exam holds no question ids, so they are read back here. Sorting keeps row i in step with
    // exam.options[i]; any other order would pair questions with the options of others.
    const Rows questions = s.db.query("SELECT id FROM questions WHERE exam_id = ? ORDER BY sort", {exam.id});
    for (size_t i = 0; i < questions.size(); ++i) {
        // A list shorter than the test leaves the remaining questions unanswered, and extra
        // entries are ignored.
        const int choice = i < choices.size() ? choices[i] : -1;
        // An unanswered question still gets a row, with NULL for the option. Other choices must
        // lie between 0 and 3, because they index the option ids unchecked.
        s.insert("INSERT INTO objective_answers(submission_id, question_id, option_id) VALUES(?, ?, ?)",
                 {submission, questions[i].integer("id"),
                  choice < 0 ? QVariant() : QVariant(exam.options[i][size_t(choice)])});
    }
}

} // namespace

// Lays out the tests around s.now so that each state is present: live, upcoming, completed and
// offline. Accounts and courses must be seeded first, since their ids are read from `s`. Times are
// plain numbers here; it is moveSchedule() that later shifts them all by the same amount.
void seedTests(Seeder& s)
{
    const qint64 now = s.now;
    const QString physics = QStringLiteral("physics"), chemistry = QStringLiteral("chemistry");
    const QString maths = QStringLiteral("maths");
    // Open since an hour before the seeding hour and for three hours after it.
    const qint64 liveStart = now - hour, liveEnd = now + 3 * hour;
    // value() gives 0 for a place the list does not have, where [] would be out of range. The
    // positions must match the order in which the classmates were added.
    const auto rohan = s.classmates.value(0), priya = s.classmates.value(1), karan = s.classmates.value(2);

    // Live now.
    const Exam weeklyQuiz
        = addExam(s, physics, QStringLiteral("Mechanics Weekly Quiz"), 2, liveStart, liveEnd, mechanics);
    // All five right. The student has no sheet for this test, only a classmate does.
    submit(s, weeklyQuiz, rohan, {0, 0, 1, 2, 0}, now - 30 * minute);
    const Exam opticsPractice
        = addExam(s, physics, QStringLiteral("Optics Practice Test"), 2, liveStart, liveEnd, optics);
    // Four right and the last left blank. The sheet is in but the test runs for three more hours,
    // so its result time is still ahead.
    submit(s, opticsPractice, s.student, {1, 2, 2, 0, -1}, now - 20 * minute);
    // Live with no sheets at all.
    addExam(s, chemistry, QStringLiteral("Mole Concept Quiz"), 2, liveStart, liveEnd, moles);
    addExam(
        s, physics, QStringLiteral("Laws of Motion Assignment"), 1, liveStart, liveEnd, {}, 50,
        paper(s, QStringLiteral("laws-of-motion-assignment"), QStringLiteral("Laws of Motion Assignment"),
              {QStringLiteral("1. State Newton's three laws of motion with one example each. (15 marks)"),
               QStringLiteral(
                   "2. A 5 kg trolley is pushed with 20 N against 5 N of friction. Find its acceleration. (15 marks)"),
               QStringLiteral("3. Explain why a gun recoils when it is fired. (20 marks)")}),
        paper(s, QStringLiteral("laws-of-motion-assignment-key"), QStringLiteral("Answer Key"),
              {QStringLiteral("2. a = (20 − 5) / 5 = 3 m/s²")}));

    // Upcoming.
    addExam(s, physics, QStringLiteral("Physics Unit Test 2"), 2, now + day, now + day + hour, optics);
    // Has a paper but no answer key, so that column stays NULL.
    addExam(s, physics, QStringLiteral("Physics Monthly Written Test"), 1, now + 2 * day, now + 2 * day + 2 * hour, {},
            100,
            paper(s, QStringLiteral("physics-monthly"), QStringLiteral("Physics Monthly Written Test"),
                  {QStringLiteral("Five long questions on mechanics and optics.")}));
    addExam(s, maths, QStringLiteral("Algebra Sprint"), 2, now + 3 * day, now + 3 * day + hour, algebra);

    // Completed, with results.
    const qint64 past = now - 3 * day;
    // Uses the same bank as the live weekly quiz, but with question and option rows of its own, so
    // sheets for one never touch the other.
    const Exam unitTest = addExam(s, physics, QStringLiteral("Mechanics Unit Test 1"), 2, past, past + hour, mechanics);
    // Four right and one blank: 16 marks at 4 each. The sheet times of this test all fall within
    // its one hour.
    submit(s, unitTest, s.student, {0, 0, 1, 2, -1}, past + 40 * minute);
    // All five right, 20 marks, the top of this test and also the earliest sheet.
    submit(s, unitTest, rohan, {0, 0, 1, 2, 0}, past + 35 * minute);
    // Three right, the second and fourth wrong: 12 − 2 = 10 marks with 1 off for each wrong
    // answer.
    submit(s, unitTest, priya, {0, 1, 1, 0, 0}, past + 50 * minute);
    // The same choices as the student, handed in 15 minutes later, which makes a tie on marks.
    submit(s, unitTest, karan, {0, 0, 1, 2, -1}, past + 55 * minute);
    // Four days before the seeding hour. Two classmates have sheets and the student has none, so
    // this is a completed test that the student missed.
    const Exam energyQuiz
        = addExam(s, physics, QStringLiteral("Work and Energy Quiz"), 2, past - day, past - day + hour, energy);
    submit(s, energyQuiz, rohan, {2, 1, 0, 1, 0}, past - day + 30 * minute);
    // Third and fifth wrong, the other three right.
    submit(s, energyQuiz, priya, {2, 1, 1, 1, 3}, past - day + 45 * minute);
    const Exam equilibriumTest = addExam(s, chemistry, QStringLiteral("Chemical Equilibrium Test"), 2, past + 2 * hour,
                                         past + 3 * hour, equilibrium);
    // Only the third is wrong: 16 − 1 = 15 marks. The classmate at 40 minutes also has one wrong,
    // the fourth, so the two tie.
    submit(s, equilibriumTest, s.student, {1, 2, 0, 1, 1}, past + 2 * hour + 25 * minute);
    // Second and fifth wrong, so 12 − 2 = 10 marks.
    submit(s, equilibriumTest, rohan, {1, 0, 1, 1, 0}, past + 2 * hour + 50 * minute);
    submit(s, equilibriumTest, priya, {1, 2, 1, 0, 1}, past + 2 * hour + 40 * minute);

    // Five days before the seeding hour and two hours long. Only the id is kept, because a written
    // test has no options to answer; the copy and the marks below refer to it.
    const qint64 kinematics
        = addExam(s, physics, QStringLiteral("Kinematics Written Test"), 1, past - 2 * day, past - 2 * day + 2 * hour,
                  {}, 50,
                  paper(s, QStringLiteral("kinematics"), QStringLiteral("Kinematics Written Test"),
                        {QStringLiteral("1. Derive v² = u² + 2as. (20 marks)"),
                         QStringLiteral("2. A ball is thrown up at 20 m/s. How high does it rise? (30 marks)")}),
                  paper(s, QStringLiteral("kinematics-key"), QStringLiteral("Kinematics — Answer Key"),
                        {QStringLiteral("2. h = u² / 2g = 400 / 19.6 ≈ 20.4 m")}))
              .id;
    const QString kinematicsCopy
        = paper(s, QStringLiteral("copies/kinematics-asha"), QStringLiteral("Answer copy — Asha Verma"),
                {QStringLiteral("1. Starting from v = u + at and s = ut + ½at²…"), QStringLiteral("2. h = 20.4 m")});
    // `path` is the generated PDF, while `original_name` is the separate file name recorded for
    // the upload. The upload time is one hour into the two-hour test.
    s.insert("INSERT INTO answer_copies(exam_id, user_id, path, original_name, uploaded_at) VALUES(?, ?, ?, ?, ?)",
             {kinematics, s.student, kinematicsCopy, QStringLiteral("kinematics.pdf"), past - 2 * day + hour});
    // The 42 stands in the SQL itself and again in the title of the checked copy, whose parts add
    // up to it: 18 + 24. Change them together and stay within the total of 50.
    s.insert("INSERT INTO written_marks(exam_id, user_id, passed_marks, checked_copy, remark) VALUES(?, ?, 42, ?, ?)",
             {kinematics, s.student,
              paper(s, QStringLiteral("copies/kinematics-asha-checked"), QStringLiteral("Checked copy — 42 / 50"),
                    {QStringLiteral("1. Correct derivation. 18 / 20"),
                     QStringLiteral("2. Correct, units missing once. 24 / 30")}),
              QStringLiteral("Good work; write the units in every step.")});

    // Ran three days before the seeding hour, for 40 marks: 10 + 30 over its two questions.
    const qint64 organic
        = addExam(s, chemistry, QStringLiteral("Organic Chemistry Written Test"), 1, past, past + 2 * hour, {}, 40,
                  paper(s, QStringLiteral("organic"), QStringLiteral("Organic Chemistry Written Test"),
                        {QStringLiteral("1. Name the first five alkanes. (10 marks)"),
                         QStringLiteral("2. Draw the isomers of butane. (30 marks)")}),
                  paper(s, QStringLiteral("organic-key"), QStringLiteral("Organic Chemistry — Answer Key"),
                        {QStringLiteral("2. n-butane and isobutane.")}))
              .id;
    // The student's copy is uploaded an hour after the start, halfway through the test.
    s.insert("INSERT INTO answer_copies(exam_id, user_id, path, original_name, uploaded_at) VALUES(?, ?, ?, ?, ?)",
             {organic, s.student,
              paper(s, QStringLiteral("copies/organic-asha"), QStringLiteral("Answer copy — Asha Verma"),
                    {QStringLiteral("1. Methane, ethane, propane, butane, pentane.")}),
              QStringLiteral("organic.pdf"), past + hour});
    // Marked, but the checked copy is not scanned yet.
    s.insert(
        "INSERT INTO written_marks(exam_id, user_id, passed_marks, checked_copy, remark) VALUES(?, ?, 31, NULL, ?)",
        {organic, s.student, QStringLiteral("Draw the structures, do not only name them.")});
    // Published without an answer key.
    addExam(s, physics, QStringLiteral("Optics Short Answer Test"), 1, past - 4 * day, past - 4 * day + hour, {}, 25,
            paper(s, QStringLiteral("optics-short"), QStringLiteral("Optics Short Answer Test"),
                  {QStringLiteral("1. Why does a pencil look bent in water? (25 marks)")}),
            QStringLiteral(""));

    // Offline tests.
    const QString offlinePaper = paper(s, QStringLiteral("offline-physics-1"), QStringLiteral("Physics Offline Test 1"),
                                       {QStringLiteral("Ten questions on mechanics and optics.")});
    // This key and the paper above are made once and shared by both physics offline tests.
    const QString offlineKey
        = paper(s, QStringLiteral("offline-physics-1-key"), QStringLiteral("Physics Offline Test 1 — Answer Key"),
                {QStringLiteral("Model answers for all ten questions.")});
    // Offline tests have a single date instead of a start and an end, and no result time. The
    // total of 100 stands in the SQL.
    const qint64 offline1 = s.insert(
        "INSERT INTO offline_tests(course_id, name, exam_date, total_marks, question_paper, "
        "answer_key) VALUES(?, ?, ?, 100, ?, ?)",
        {s.courses[physics], QStringLiteral("Physics Offline Test 1"), now - 10 * day, offlinePaper, offlineKey});
    // 78 matches the checked copy, where 48 + 30 are the two halves.
    s.insert(
        "INSERT INTO offline_results(offline_test_id, user_id, passed_marks, checked_copy, remark) VALUES(?, ?, 78, ?, ?)",
        {offline1, s.student,
         paper(s, QStringLiteral("copies/offline-physics-1-asha"), QStringLiteral("Checked copy — 78 / 100"),
               {QStringLiteral("Mechanics: 48 / 50"), QStringLiteral("Optics: 30 / 50")}),
         QStringLiteral("Strong on mechanics; revise optics.")});
    // Five days later than the first and out of 50, with the same two PDFs.
    const qint64 offline2 = s.insert(
        "INSERT INTO offline_tests(course_id, name, exam_date, total_marks, question_paper, "
        "answer_key) VALUES(?, ?, ?, 50, ?, ?)",
        {s.courses[physics], QStringLiteral("Physics Offline Test 2"), now - 5 * day, offlinePaper, offlineKey});
    // Marks and a remark without a checked copy: 31 of 50, with NULL for the file.
    s.insert("INSERT INTO offline_results(offline_test_id, user_id, passed_marks, checked_copy, remark) "
             "VALUES(?, ?, 31, NULL, ?)",
             {offline2, s.student, QStringLiteral("Attempt every question.")});
    // Neither a result nor an answer key is stored for this one, which gives an offline test that
    // has taken place but has no marks yet.
    s.insert("INSERT INTO offline_tests(course_id, name, exam_date, total_marks, question_paper, answer_key) "
             "VALUES(?, ?, ?, 80, ?, ?)",
             {s.courses[chemistry], QStringLiteral("Chemistry Offline Test"), now - 7 * day,
              paper(s, QStringLiteral("offline-chemistry"), QStringLiteral("Chemistry Offline Test"),
                    {QStringLiteral("Eight questions on physical chemistry.")}),
              QVariant()});
}

} // namespace demo
