#include "route/messagebar.h"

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
        QElapsedTimer clock;
        clock.start();
        bar.show(QStringLiteral("first"), 10, SnackbarType::error);
        bar.show(QStringLiteral("second"), 20, SnackbarType::info);
        QCOMPARE(bar.text(), QStringLiteral("first"));
        QCOMPARE(bar.queued(), 1);

        QTRY_COMPARE_WITH_TIMEOUT(bar.text(), QStringLiteral("second"), 2000);
        const qint64 firstShown = clock.elapsed();
        QVERIFY2(firstShown >= 95, qPrintable(QString::number(firstShown)));
        QCOMPARE(bar.type(), SnackbarType::info);

        QTRY_VERIFY_WITH_TIMEOUT(!bar.showing(), 3000);
        QVERIFY2(clock.elapsed() - firstShown >= 195, "the second message keeps its own duration");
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
};

QTEST_GUILESS_MAIN(MessageBarTest)
#include "tst_messagebar.moc"
