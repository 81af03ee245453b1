// The test page in the real window against qor-service, by clicks and keys:
// the palette's styles and review badge, Previous and Next at the ends,
// "Clear", the review toggle, the confirmation's counts, the finish dialog and
// its "Finish", which closes the page.
#include "exams/testprovider.h"
#include "root/appentry.h"
#include "root/myapp.h"
#include "support/qorservice.h"
#include "support/windowdriver.h"

#include <QCoroTask>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

class ObjectiveTestPageTest : public QObject
{
    Q_OBJECT
    QorService service{{"--seed", "demo"}};
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    WindowDriver w;

    TestProvider* tests() { return MyApp::instance()->provider<TestProvider>(); }

    // The palette circle's style: 0 current, 1 answered, 2 other.
    int style(int question)
    {
        return w.onPage(QStringLiteral("paletteCircle%1").arg(question))->property("style").toInt();
    }
    bool badge(int question)
    {
        QQuickItem* circle = w.onPage(QStringLiteral("paletteCircle%1").arg(question));
        QQuickItem* badge = circle ? circle->findChild<QQuickItem*>("reviewBadge") : nullptr;
        return badge && badge->isVisible();
    }
    QString counter() { return w.onPage("questionCounter")->property("text").toString(); }
    void key(Qt::Key k) { QTest::keyClick(w.window, k); }
    // The confirmation's count for that label.
    int confirmed(const QString& label)
    {
        QQuickItem* item = w.anywhere("count:" + label);
        return item ? item->property("text").toInt() : -1;
    }

    // The live list's "Start" on the test named `name`, as a list row hands
    // it over (the row's record as QML holds it), up to its page; `row` gets
    // the test's place in the list.
    void startLiveTest(const QString& name, int* row = nullptr)
    {
        bool loaded = false;
        tests()->getAllTestDataTask("live").then([&] { loaded = true; });
        QTRY_VERIFY(loaded);
        int found = -1;
        for (int i = 0; i < tests()->testList()->size(); ++i)
            if (tests()->testList()->at(i).examName == name)
                found = i;
        QVERIFY2(found >= 0, qPrintable(name));
        if (row)
            *row = found;
        QVERIFY(QMetaObject::invokeMethod(
            tests(), "startObjectiveTest",
            Q_ARG(AllTestRes, tests()->tests()->get(found).value("test").value<AllTestRes>())));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("ObjectiveTestWEB"), 10000);
    }

private slots:
    void cleanup() { w.verifyNoScriptErrors(); }

    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        QCOMPARE(appMain(&engine,
                         {"--profile", profile.path(), "--base-url", service.baseUrl(), "--client-key",
                          service.clientKey(), "--time-server", service.timeServer()}),
                 0);
        QVERIFY(w.attach(engine));
        w.window->resize(1280, 760);
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("LoginWEB"), 15000);
        w.type(w.onPage("mobileField"), "9876543210");
        w.type(w.onPage("passwordField"), "student123");
        w.click(w.onPage("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("dashboardWEB"), 10000);
    }

    void answerByClicksAndKeysThenSubmit()
    {
        int row = -1;
        startLiveTest(QStringLiteral("Mechanics Weekly Quiz"), &row);
        if (QTest::currentTestFailed())
            return;
        const std::optional<AllTestRes> test = tests()->testList()->at(row);
        QTRY_VERIFY(tests()->countdownRunning());
        QVERIFY(w.onPage("remainingTime")
                    ->property("text")
                    .toString()
                    .contains(QRegularExpression("^\\d+:\\d\\d:\\d\\d$")));
        const int last = int(test->questionSet.size()) - 1;

        // Opening the page marks the first question viewed.
        QTRY_VERIFY(tests()->liveObjectiveTest()->questionSet[0].isViewed);
        QCOMPARE(counter(), QStringLiteral("Questions 1/%1").arg(last + 1));
        QCOMPARE(style(0), 0);
        QCOMPARE(style(1), 2);

        // "Previous" on the first question does nothing.
        w.click(w.onPage("previousButton"));
        QCOMPARE(counter(), QStringLiteral("Questions 1/%1").arg(last + 1));

        // A click chooses; the current circle keeps its style while answered.
        w.click(w.onPage("option1"));
        QTRY_VERIFY(tests()->liveObjectiveTest()->questionSet[0].isAnswered);
        QCOMPARE(style(0), 0);
        key(Qt::Key_Right);
        QCOMPARE(counter(), QStringLiteral("Questions 2/%1").arg(last + 1));
        QTRY_COMPARE(style(0), 1);
        // Keys: an option, the review mark twice and once more.
        key(Qt::Key_3);
        QTRY_VERIFY(tests()->liveObjectiveTest()->questionSet[1].isAnswered);
        key(Qt::Key_R);
        key(Qt::Key_R);
        key(Qt::Key_R);
        QTRY_VERIFY(badge(1));
        QTRY_COMPARE(w.onPage("reviewButton")->property("label").toString(), QStringLiteral("Unmark For Review"));
        // A jump through the palette does not count as a visit.
        w.click(w.onPage(QStringLiteral("paletteCircle%1").arg(last)));
        QCOMPARE(counter(), QStringLiteral("Questions %1/%1").arg(last + 1));
        // "Next" on the last question does nothing and marks nothing.
        w.click(w.onPage("nextButton"));
        QCOMPARE(counter(), QStringLiteral("Questions %1/%1").arg(last + 1));
        QTest::qWait(200);
        QVERIFY(!tests()->liveObjectiveTest()->questionSet[last].isViewed);
        key(Qt::Key_Left);
        key(Qt::Key_Left);
        key(Qt::Key_Left); // the second question
        QCOMPARE(counter(), QStringLiteral("Questions 2/%1").arg(last + 1));

        // The confirmation's counts.
        key(Qt::Key_F);
        QTRY_VERIFY(w.anywhere("submitButton"));
        QTRY_COMPARE(confirmed("Attempted : "), 2);
        QCOMPARE(confirmed("Unattempted : "), last - 1);
        QCOMPARE(confirmed("Marked for Review : "), 0);
        QCOMPARE(confirmed("Ans & Marked for Review : "), 1);
        QCOMPARE(confirmed("Not Visited : "), last - 1);
        w.click(w.anywhere("cancelButton"));
        QTRY_VERIFY(!w.popupShown());

        // "Clear" takes the answer and the mark; the circle loses its badge.
        w.click(w.onPage("clearButton"));
        QTRY_VERIFY(!tests()->liveObjectiveTest()->questionSet[1].isAnswered);
        QTRY_VERIFY(!badge(1));
        key(Qt::Key_Left);
        QTRY_COMPARE(style(1), 2);

        // Submit, then "Finish" closes the page and reloads the live list.
        w.click(w.onPage("finishButton"));
        QTRY_VERIFY(w.anywhere("submitButton"));
        w.click(w.anywhere("submitButton"));
        QTRY_VERIFY_WITH_TIMEOUT(w.anywhere("finishMessage"), 10000);
        QCOMPARE(w.anywhere("finishMessage")->property("text").toString(),
                 QStringLiteral("Your test has been submitted successfully."));
        QVERIFY(!tests()->countdownRunning());
        // The back key does not close it.
        key(Qt::Key_Escape);
        QTest::qWait(300);
        QVERIFY(w.anywhere("finishMessage"));
        w.click(w.anywhere("finishDialogButton"));
        QTRY_COMPARE(w.page(), QStringLiteral("dashboardWEB"));
    }

    // The page's keys work from its first frame, before any click, and again
    // after each popup over it closes; while one is open it takes every key,
    // and the answers beneath stay as they were.
    void keysFromTheFirstFrameAndAfterEveryPopup()
    {
        startLiveTest(QStringLiteral("Mole Concept Quiz"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(tests()->countdownRunning());
        const auto answered
            = [&](int question) { return tests()->liveObjectiveTest()->questionSet[question].isAnswered; };
        const auto shown = [&](const QString& popup) {
            return w.shownPopups().join(' ').contains(QStringLiteral("\"%1\"").arg(popup));
        };
        const int count = int(tests()->liveObjectiveTest()->questionSet.size());
        QVERIFY(count >= 2);

        key(Qt::Key_2);
        QTRY_VERIFY(answered(0));

        // The shortcut sheet: "?" opens it, keys change nothing beneath, Escape closes it.
        QTest::keyClick(w.window, '?');
        QTRY_VERIFY(shown("shortcutsSheet"));
        key(Qt::Key_Delete);
        key(Qt::Key_Right);
        QCOMPARE(counter(), QStringLiteral("Questions 1/%1").arg(count));
        QVERIFY(answered(0));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!w.popupShown());
        key(Qt::Key_Right);
        QCOMPARE(counter(), QStringLiteral("Questions 2/%1").arg(count));

        // "Submit Test": closed by "Cancel" and by Escape; keys work after each.
        key(Qt::Key_F);
        QTRY_VERIFY(shown("objectiveConfirmation"));
        key(Qt::Key_1);
        w.click(w.anywhere("cancelButton"));
        QTRY_VERIFY(!w.popupShown());
        QVERIFY(!answered(1));
        key(Qt::Key_1);
        QTRY_VERIFY(answered(1));
        key(Qt::Key_F);
        QTRY_VERIFY(shown("objectiveConfirmation"));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!w.popupShown());
        key(Qt::Key_Delete);
        QTRY_VERIFY(!answered(1));

        key(Qt::Key_F);
        QTRY_VERIFY(w.anywhere("submitButton"));
        w.click(w.anywhere("submitButton"));
        QTRY_VERIFY_WITH_TIMEOUT(w.anywhere("finishDialogButton"), 10000);
        w.click(w.anywhere("finishDialogButton"));
        QTRY_COMPARE(w.page(), QStringLiteral("dashboardWEB"));
    }

    // The sideways palette of a long test follows a mouse's vertical wheel,
    // notch by notch, and stops at its ends; its circles still take clicks.
    void wheelScrollsTheLongPalette()
    {
        startLiveTest(QStringLiteral("Mental Maths Marathon"));
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(counter(), QStringLiteral("Questions 1/200"));
        QQuickItem* palette = nullptr;
        QTRY_VERIFY(palette = w.onPage("palette"));
        QTRY_VERIFY(w.onPage("paletteCircle0"));
        QTRY_VERIFY(!w.stack->property("busy").toBool()); // the page has come in where it stays

        const QPointF at = palette->mapToScene(QPointF(palette->width() / 2, palette->height() / 2));
        const auto turn = [&](QPoint angle) {
            QWheelEvent event(at, w.window->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(w.window, &event);
        };
        const qreal start = palette->property("contentX").toReal();
        turn({0, -120}); // a notch towards the user: on to later questions
        const qreal one = palette->property("contentX").toReal();
        QVERIFY2(one > start, qPrintable(QString::number(one)));
        turn({0, -120});
        const qreal two = palette->property("contentX").toReal();
        QVERIFY(two > one);
        turn({0, 120});
        QCOMPARE(palette->property("contentX").toReal(), one);
        turn({0, 120});
        turn({0, 120});
        QCOMPARE(palette->property("contentX").toReal(), start); // not past the first circle

        // Far enough turns it to the last question's circle, and no further.
        for (int i = 0; i < 200 && !w.onPage("paletteCircle199"); ++i)
            turn({0, -120});
        QQuickItem* last = nullptr;
        QTRY_VERIFY(last = w.onPage("paletteCircle199"));
        turn({0, -120});
        const qreal end = palette->property("contentX").toReal();
        turn({0, -120});
        QCOMPARE(palette->property("contentX").toReal(), end);
        QVERIFY(last->mapToItem(palette, QPointF(last->width(), 0)).x() <= palette->width() + 0.5);
        w.click(last);
        QCOMPARE(counter(), QStringLiteral("Questions 200/200"));
    }
};

QTEST_MAIN(ObjectiveTestPageTest)
#include "tst_objectivetestpage.moc"
