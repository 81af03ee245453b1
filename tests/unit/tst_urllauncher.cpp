#include "kit/navigator.h"
#include "kit/utils.h"
#include "platform/urllauncher.h"

#include <QtTest>

using urllauncher::Result;
Q_DECLARE_METATYPE(urllauncher::Result)

class UrlLauncherTest : public QObject
{
    Q_OBJECT
private slots:
    void schemes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("handedToPlatform");
        QTest::addColumn<Result>("result");
        QTest::newRow("https") << "https://example.org/download" << true << Result::Opened;
        QTest::newRow("http, upper-case scheme") << "HTTP://example.org" << true << Result::Opened;
        QTest::newRow("file") << "file:///etc/passwd" << false << Result::Refused;
        QTest::newRow("javascript") << "javascript:alert(1)" << false << Result::Refused;
        QTest::newRow("custom scheme") << "ms-settings:privacy" << false << Result::Refused;
        QTest::newRow("no scheme") << "example.org/page" << false << Result::Refused;
        QTest::newRow("http without host") << "http:///path" << false << Result::Refused;
    }
    void schemes()
    {
        QFETCH(QString, address);
        QFETCH(bool, handedToPlatform);
        QFETCH(Result, result);
        QList<QUrl> opened;
        urllauncher::setOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        if (result == Result::Refused)
            QTest::ignoreMessage(QtWarningMsg, qPrintable("Could not launch " + address));
        QCOMPARE(urllauncher::openUrl(address), result);
        QCOMPARE(opened.size(), handedToPlatform ? 1 : 0);
    }

    void platformRefusal()
    {
        urllauncher::setOpener([](const QUrl&) { return false; });
        QTest::ignoreMessage(QtWarningMsg, "Could not launch https://example.org");
        QCOMPARE(urllauncher::openUrl("https://example.org"), Result::Refused);
    }

    void emptyAddressShowsTheMessage()
    {
        bool called = false;
        urllauncher::setOpener([&](const QUrl&) { return called = true; });
        MessageBar* bar = Navigator::instance()->messageBar();
        // The launcher only answers; the screens' opener tells the user.
        QCOMPARE(urllauncher::openUrl(QString()), Result::Empty);
        QVERIFY(!bar->showing());
        QVERIFY(!Utils::openUrl(QString()));
        QVERIFY(!called);
        QCOMPARE(bar->text(), QStringLiteral("Exception: Could not launch."));
        QCOMPARE(bar->type(), SnackbarType::error);
    }
};

QTEST_GUILESS_MAIN(UrlLauncherTest)
#include "tst_urllauncher.moc"
