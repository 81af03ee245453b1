/*
 * Checks that a restartable timer has one action at a time and waits a full period before its
 * first tick. Ticks arrive only while a wait runs the event loop, so a counter cannot change
 * between two plain statements.
 */
#include "kit/timerservice.h"

#include <QtTest>

using namespace std::chrono_literals;

class TimerServiceTest : public QObject
{
    Q_OBJECT
private slots:
    void startsRunningWithTenSecondPeriod()
    {
        // The other slots build their own services with short periods and leave this shared one
        // alone.
        TimerService* shared = TimerService::instance();
        QVERIFY(shared->isRunning());
        QCOMPARE(shared->period(), 10s);
        QCOMPARE(shared, TimerService::instance());
    }

    void restartTwiceLeavesOneTimer()
    {
        TimerService service(50ms);
        int first = 0;
        int second = 0;
        service.restartTimer([&] { ++first; });
        service.restartTimer([&] { ++second; });
        QVERIFY(service.findChildren<QTimer*>().isEmpty()); // restarting never makes a new timer
        QTest::qWait(280);
        // The first action was replaced before the event loop ran, so it can never have been
        // called.
        QCOMPARE(first, 0);
        // One timer of 50 ms gives about five ticks in 280 ms; two would give about ten.
        QVERIFY2(second >= 3 && second <= 6, qPrintable(QString::number(second)));
    }

    void firstTickComesOnePeriodLater()
    {
        TimerService service(200ms);
        int ticks = 0;
        service.restartTimer([&] { ++ticks; });
        // Half a period: a tick fired at once by the restart would already show here.
        QTest::qWait(100);
        QCOMPARE(ticks, 0);
        QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 1000);
    }

    void stopKeepsTheAction()
    {
        TimerService service(30ms);
        int ticks = 0;
        service.restartTimer([&] { ++ticks; });
        service.stopTimer();
        QVERIFY(!service.isRunning());
        // Long enough for three periods of 30 ms, had the timer still been running.
        QTest::qWait(100);
        QCOMPARE(ticks, 0);
    }
};

QTEST_GUILESS_MAIN(TimerServiceTest)
#include "tst_timerservice.moc"
