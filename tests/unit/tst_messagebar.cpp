#include "kit/messagebar.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

// Seconds run 100 times faster here: one "second" is 10 ms.
constexpr int kMsPerSecond = 10;

class MessageBarTest : public QObject
{
    Q_OBJECT
private slots:
    void emptyMessageShowsAnEmptyRedBar()
    {
        MessageBar bar(kMsPerSecond);
        bar.show(QString(), 2, SnackbarType::error);
        QVERIFY(bar.showing());
        QCOMPARE(bar.text(), QString());
        QCOMPARE(bar.type(), SnackbarType::error);
    }

    void messagesQueueAndEachKeepsItsDuration()
    {
        MessageBar bar(kMsPerSecond);
        // Each change is stamped when it happens, not when a poll notices it: a
        // poll on a busy machine can come late, the bar's own timer cannot come early.
        QElapsedTimer clock;
        QList<QPair<QString, qint64>> shown;
        QList<SnackbarType::Value> types;
        connect(&bar, &MessageBar::changed, this, [&] {
            shown.append({bar.showing() ? bar.text() : QStringLiteral("<none>"), clock.elapsed()});
            types.append(bar.type());
        });
        clock.start();
        bar.show(QStringLiteral("first"), 10, SnackbarType::error);
        bar.show(QStringLiteral("second"), 20, SnackbarType::info);
        QCOMPARE(bar.text(), QStringLiteral("first"));
        QCOMPARE(bar.queued(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(!bar.showing(), 10000);
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].first, QStringLiteral("first"));
        QCOMPARE(shown[1].first, QStringLiteral("second"));
        QCOMPARE(types[1], SnackbarType::info);
        QCOMPARE(shown[2].first, QStringLiteral("<none>"));
        QVERIFY2(shown[1].second - shown[0].second >= 100, qPrintable(QString::number(shown[1].second)));
        QVERIFY2(shown[2].second - shown[1].second >= 200, "the second message keeps its own duration");
        QCOMPARE(bar.queued(), 0);
    }

    void dismissShowsTheNextAtOnce()
    {
        MessageBar bar(kMsPerSecond);
        bar.show(QStringLiteral("a"), 100, SnackbarType::error);
        bar.show(QStringLiteral("b"), 100, SnackbarType::error);
        bar.dismiss();
        QCOMPARE(bar.text(), QStringLiteral("b"));
        bar.dismiss();
        QVERIFY(!bar.showing());
    }

    // The action's button: pressed, the message goes, the action runs once and
    // its own message shows at once; messages without one show no button.
    void actionRunsOnceAndItsMessageFollows()
    {
        MessageBar bar(kMsPerSecond);
        int runs = 0;
        bar.show(QStringLiteral("failed"), 100, SnackbarType::error, {QStringLiteral("Copy"), [&] {
                                                                          ++runs;
                                                                          bar.show(QStringLiteral("copied"), 100,
                                                                                   SnackbarType::info);
                                                                      }});
        QCOMPARE(bar.actionLabel(), QStringLiteral("Copy"));
        bar.runAction();
        QCOMPARE(runs, 1);
        QCOMPARE(bar.text(), QStringLiteral("copied"));
        QCOMPARE(bar.actionLabel(), QString());
        bar.runAction(); // the confirmation has no action
        QCOMPARE(runs, 1);
        QCOMPARE(bar.text(), QStringLiteral("copied"));
    }

    // A one-second message with a button stays long enough to reach it.
    void actionMessageStaysLongEnough()
    {
        MessageBar bar(kMsPerSecond);
        QElapsedTimer clock;
        qint64 hiddenAt = -1;
        connect(&bar, &MessageBar::changed, this, [&] {
            if (!bar.showing())
                hiddenAt = clock.elapsed();
        });
        clock.start();
        bar.show(QStringLiteral("failed"), 1, SnackbarType::error, {QStringLiteral("Copy"), [] {}});
        QTRY_VERIFY_WITH_TIMEOUT(hiddenAt >= 0, 10000);
        QVERIFY2(hiddenAt >= MessageBar::kActionSeconds * kMsPerSecond, qPrintable(QString::number(hiddenAt)));
    }

    // However short a time the caller asks for, a message stays as long as it
    // takes to read it: 60 ms a character, an error at least 3 seconds.
    void durationIsLongEnoughToRead_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<SnackbarType::Value>("type");
        QTest::addColumn<int>("expectedMs");
        QTest::newRow("short info keeps its time") << 10 << 2 << SnackbarType::info << 2000;
        QTest::newRow("long info: reading time") << 100 << 1 << SnackbarType::info << 6000;
        QTest::newRow("short error: three seconds") << 10 << 1 << SnackbarType::error << 3000;
        QTest::newRow("long error: reading time") << 80 << 1 << SnackbarType::error << 4800;
        QTest::newRow("longer asked time wins") << 80 << 9 << SnackbarType::error << 9000;
        QTest::newRow("empty info") << 0 << 1 << SnackbarType::info << 1000;
    }
    void durationIsLongEnoughToRead()
    {
        QFETCH(int, length);
        QFETCH(int, seconds);
        QFETCH(SnackbarType::Value, type);
        QFETCH(int, expectedMs);
        MessageBar bar(1000);
        QCOMPARE(bar.durationMs(QString(length, QChar('x')), seconds, type, false), expectedMs);
    }

    // While the user is on the bar its message stays, past its time; let go,
    // it stays for what was left, and the next message then follows.
    void heldMessageStays()
    {
        MessageBar bar(1); // a "second" is 1 ms: the first message's time is 3 ms
        QStringList shown;
        connect(&bar, &MessageBar::changed, this, [&] {
            if (shown.value(shown.size() - 1) != bar.text())
                shown << bar.text();
        });
        bar.show(QStringLiteral("failed"), 1, SnackbarType::error);
        bar.show(QStringLiteral("next"), 1, SnackbarType::info);
        bar.setHeld(true);
        // Events are handled for far longer than the message's time: nothing
        // but the bar's own timer could hide it, and that is stopped.
        QTest::qWait(100);
        QCOMPARE(bar.text(), QStringLiteral("failed"));
        bar.setHeld(false);
        QTRY_VERIFY(!bar.showing());
        QCOMPARE(shown, (QStringList{"failed", "next", ""}));
    }

    // The message that comes while the pointer is on the bar is held too.
    void nextMessageIsHeldWhileTheUserIsThere()
    {
        MessageBar bar(1);
        bar.show(QStringLiteral("first"), 1, SnackbarType::info);
        bar.setHeld(true);
        bar.show(QStringLiteral("second"), 1, SnackbarType::info);
        bar.dismiss(); // the close button
        QCOMPARE(bar.text(), QStringLiteral("second"));
        QTest::qWait(50);
        QCOMPARE(bar.text(), QStringLiteral("second"));
        bar.setHeld(false);
        QTRY_VERIFY(!bar.showing());
    }
};

QTEST_GUILESS_MAIN(MessageBarTest)
#include "tst_messagebar.moc"
