/*
 * Checks a countdown and the pure functions that turn an answer sheet into texts, counts and a
 * form. The countdown reads its time through a lambda over a local variable, so a test moves that
 * variable, calls tick() itself and then looks at remainingUs() and the ranOut signal; no real
 * time passes. Clock values are in milliseconds, remaining time in microseconds. The sheet tests
 * build their questions with the two static helpers and compare complete results, down to the
 * order of the form's parts.
 */
#include "exams/countdown.h"
#include "exams/testsheet.h"

#include <QSignalSpy>
#include <QtTest>

// The countdown on an injected steady clock, and the answer sheet's rules:
// the submission form, the confirmation counts, the remaining-time text.
class TestSheetTest : public QObject
{
    Q_OBJECT

    static OptionRes option(qint64 id, bool selected = false) { return {id, QStringLiteral("A"), {}, selected}; }
    // Derives the answer id as ten times the bank id, so the two cannot be confused in the
    // expected form: bank 11 must come out with answer 110. The three flags default to an
    // untouched question.
    static QuestionSetElementRes question(qint64 bank, QList<OptionRes> options, bool answered = false,
                                          bool marked = false, bool viewed = false)
    {
        QuestionSetElementRes q;
        q.questionBankId = bank;
        q.answerId = bank * 10;
        q.options = std::move(options);
        q.isAnswered = answered;
        q.isMarkReview = marked;
        q.isViewed = viewed;
        return q;
    }

private slots:
    void countdownShowsEveryWholeSecondAndRunsOutOnTheEleventhTick()
    {
        // A start other than zero shows that the count works on time elapsed since start(), not on
        // the clock's own value. The lambda holds now by reference, so now has to be declared
        // before the countdown and outlive it.
        qint64 now = 5000;
        Countdown countdown([&] { return now; });
        countdown.setTimerEnabled(false);
        // The spy must exist before the count starts, or a signal sent early would be missed.
        QSignalSpy ranOut(&countdown, &Countdown::ranOut);
        countdown.start(10'000'000);
        QStringList shown{testsheet::remainingText(countdown.remainingUs())};
        for (int tick = 1; tick <= 10; ++tick) {
            // Ticks come a little late, as they do on a busy machine.
            now += tick == 4 ? 1400 : 1000;
            // Takes back tick 4's extra 400 ms. Tick 4 comes at 9400, 4.4 s after the start, and
            // tick 5 at 10000, exactly 5 s after; tick 10 then lands on 15000 with nothing left.
            // Lateness must not add up over the ticks.
            if (tick == 5)
                now -= 400;
            countdown.tick();
            shown << testsheet::remainingText(countdown.remainingUs());
        }
        QCOMPARE(shown.first(), QStringLiteral("0:00:10"));
        QCOMPARE(shown.last(), QStringLiteral("0:00:00"));
        QCOMPARE(shown.size(), 11);
        // Reaching zero is not yet the end: "0:00:00" stays up for a full second, and the tick
        // after it stops the count and sends ranOut.
        QVERIFY(countdown.running());
        QCOMPARE(ranOut.count(), 0);
        now += 1000;
        countdown.tick();
        QCOMPARE(ranOut.count(), 1);
        QVERIFY(!countdown.running());
        countdown.tick(); // a stopped count no longer ticks
        QCOMPARE(ranOut.count(), 1);
    }

    void countdownFollowsTheClockNotTheTicks()
    {
        qint64 now = 0;
        Countdown countdown([&] { return now; });
        countdown.setTimerEnabled(false);
        QSignalSpy ranOut(&countdown, &Countdown::ranOut);
        countdown.start(3600'000'000LL);
        // Two ticks lost on a loaded machine: the third shows three seconds gone.
        now = 3000;
        countdown.tick();
        QCOMPARE(testsheet::remainingText(countdown.remainingUs()), QStringLiteral("0:59:57"));
        // The laptop sleeps for 20 minutes between two ticks.
        now += 20 * 60 * 1000 + 1000;
        // The clock stands at 1,204,000 ms, so 3600 - 1204 = 2396 seconds are left, which is
        // 39:56. Counting ticks would have taken off a single second here.
        countdown.tick();
        QCOMPARE(testsheet::remainingText(countdown.remainingUs()), QStringLiteral("0:39:56"));
        // It sleeps past the end: the next tick submits.
        now += 3600 * 1000;
        countdown.tick();
        QCOMPARE(ranOut.count(), 1);
    }

    void countdownPastItsEndRunsOutOnTheFirstTickAndRestartReplaces()
    {
        qint64 now = 0;
        Countdown countdown([&] { return now; });
        countdown.setTimerEnabled(false);
        QSignalSpy ranOut(&countdown, &Countdown::ranOut);
        // A test may be opened after its end, so a negative length is accepted. start() itself
        // does not have to signal; the first tick does, once, even after two starts.
        countdown.start(-5'000'000);
        countdown.start(-5'000'000); // started twice: still one count
        now = 1000;
        countdown.tick();
        QCOMPARE(ranOut.count(), 1);

        countdown.start(60'000'000);
        now += 400; // less than half a second since the restart
        countdown.tick();
        // 400 ms count as no whole second yet, so the full minute is still left. It also shows
        // that the restart drops the negative count and measures from the new start time.
        QCOMPARE(countdown.remainingUs(), 60'000'000);
    }

    void remainingText_data()
    {
        QTest::addColumn<qint64>("us");
        QTest::addColumn<QString>("text");
        // Parts of a second are cut off, not rounded: 9.999999 s shows as 09. Hours have no upper
        // limit and do not turn into days, and a negative time gets one minus sign in front, so
        // -61 s reads "-0:01:01".
        QTest::newRow("zero") << qint64(0) << "0:00:00";
        QTest::newRow("hour five nine") << qint64((3600 + 5 * 60 + 9) * 1000000LL + 999999) << "1:05:09";
        QTest::newRow("under an hour") << qint64((59 * 60 + 59) * 1000000LL) << "0:59:59";
        QTest::newRow("long test") << qint64(27 * 3600 * 1000000LL) << "27:00:00";
        QTest::newRow("past the end") << qint64(-61 * 1000000LL) << "-0:01:01";
    }

    void remainingText()
    {
        QFETCH(qint64, us);
        QFETCH(QString, text);
        QCOMPARE(testsheet::remainingText(us), text);
    }

    void submissionFormOnTheWire()
    {
        AllTestRes test;
        test.examId = 7;
        test.courseId = 3;
        test.markPerQuestion = 2;
        test.negativeWeightage = 0.25;
        test.questionSet = {
            question(11, {option(111), option(112), option(113, true)}), // the last option chosen
            question(12, {option(121), option(122)}),                    // nothing chosen
            question(13, {option(131, true), option(132, true)}),        // the first selected counts
        };
        const QList<Form::Part> parts = testsheet::submissionForm(test, QStringLiteral("tok")).parts();
        QStringList wire;
        for (const Form::Part& part : parts)
            wire << part.name + QLatin1Char('=') + part.text;
        const QStringList keys
            = {"objective_test_id", "course_id",          "question_bank_id", "question_bank_option_id",
               "answer_id",         "negative_weightage", "mark_per_question"};
        // One line per question, in the order of keys. The test-wide values repeat for each
        // question. An unanswered question is still sent, with an empty option id, and with two
        // options selected the first one, 131, wins. Whole numbers keep a decimal, so a mark of 2
        // goes out as "2.0".
        const QList<QStringList> values = {{"7", "3", "11", "113", "110", "0.25", "2.0"},
                                           {"7", "3", "12", "", "120", "0.25", "2.0"},
                                           {"7", "3", "13", "131", "130", "0.25", "2.0"}};
        QStringList expected{"token=tok"};
        // Data sets are numbered from 0 in question order, after the single token part, as in
        // data_set[0][objective_test_id]=7. The lists are compared in order, so reordering the
        // parts fails the test.
        for (int i = 0; i < values.size(); ++i)
            for (int k = 0; k < keys.size(); ++k)
                expected << QStringLiteral("data_set[%1][%2]=%3").arg(i).arg(keys[k], values[i][k]);
        QCOMPARE(wire, expected);
    }

    void submissionNeedsATestItCanDescribe()
    {
        AllTestRes noExam;
        // The first record has no exam id; the second has one, but its question has no bank id.
        // Each must throw instead of returning a form with a gap in it.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, testsheet::submissionForm(noExam, {}));
        AllTestRes noBank;
        noBank.examId = 1;
        noBank.questionSet = {QuestionSetElementRes{}};
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, testsheet::submissionForm(noBank, {}));
    }

    void confirmationCounts()
    {
        const QList<QuestionSetElementRes> sheet = {
            question(1, {}, true, true, true),    // answered and marked
            question(2, {}, true, false, true),   // answered
            question(3, {}, false, true, true),   // marked only
            question(4, {}, false, false, true),  // seen
            question(5, {}, false, false, false), // reached through the palette only
        };
        // Attempted and unattempted split the whole sheet, 2 + 3 = 5. The other counts overlap
        // with them: question 3 is both unattempted and marked for review. Question 1 is answered
        // and marked, so it goes to answeredAndMarked and is left out of markedForReview, which
        // stays at 1. Question 5 alone was not viewed.
        const testsheet::Counts c = testsheet::counts(sheet);
        QCOMPARE(c.attempted, 2);
        QCOMPARE(c.unattempted, 3);
        QCOMPARE(c.markedForReview, 1);
        QCOMPARE(c.answeredAndMarked, 1);
        QCOMPARE(c.notVisited, 1);
    }

    void richQuestions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rich");
        // A picture or a table makes a question rich; other markup, such as sup, does not. The
        // match is case-sensitive, so "<IMG" counts as plain.
        QTest::newRow("picture") << R"(<p>Look: <img src="http://x/a.png"></p>)" << true;
        QTest::newRow("table") << "<table><tr><td>1</td></tr></table>" << true;
        QTest::newRow("upper case tags stay plain") << "<IMG SRC=a.png>" << false;
        QTest::newRow("other markup") << "<p>m/s<sup>2</sup></p>" << false;
        QTest::newRow("plain") << "What is 2 + 2?" << false;
    }

    void richQuestions()
    {
        QFETCH(QString, text);
        QFETCH(bool, rich);
        QCOMPARE(testsheet::hasRichContent(text), rich);
    }

    void marksLineShowsRealsAsStored()
    {
        AllTestRes test;
        test.examName = QStringLiteral("Quiz");
        test.markPerQuestion = 2;
        test.negativeWeightage = 0.5;
        // Reals keep at least one decimal, so 2 shows as "2.0", the same form the submission uses.
        // The spaces inside the brackets are part of the expected text.
        QCOMPARE(testsheet::marksLine(test), QStringLiteral("Quiz( Pos Marks: 2.0, Neg Marking: 0.5 )"));
    }
};

QTEST_GUILESS_MAIN(TestSheetTest)
#include "tst_testsheet.moc"
