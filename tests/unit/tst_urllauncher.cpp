/*
 * Checks which addresses reach the platform's opener and what the caller is told. The opener is
 * shared by the whole program, so each test sets the one it needs before it opens anything. Some
 * of these openers capture locals by reference and must be replaced before the next openUrl call
 * in another test. The first test sets an empty opener and puts a fake xdg-open in PATH, so that a
 * real process is started.
 */
#include "kit/navigator.h"
#include "kit/utils.h"
#include "platform/urllauncher.h"

#include <QTemporaryDir>
#include <QtTest>

using urllauncher::Result;
// Lets Result be a column of the schemes table.
Q_DECLARE_METATYPE(urllauncher::Result)

class UrlLauncherTest : public QObject
{
    Q_OBJECT
private slots:
    // The desktop's opener runs with the user's own file mask (qor's is
    // narrower), and the address reaches it as one argument, whatever it holds.
    void openerGetsTheUserMaskAndTheAddressAlone()
    {
        QTemporaryDir dir;
        const QString seen = dir.filePath("seen");
        QFile fake(dir.filePath("xdg-open"));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        // The script notes its mask, its argument count and its first argument. It writes to a
        // .part file and renames it, so once the awaited name exists its content is complete.
        // arg() fills in each %1 and leaves printf's %s alone.
        fake.write(
            QStringLiteral("#!/bin/sh\n{ umask; printf '%s|%s\\n' \"$#\" \"$1\"; } > '%1.part'\nmv '%1.part' '%1'\n")
                .arg(seen)
                .toUtf8());
        // Has to be closed before it is run: Linux refuses to execute a file that is still open
        // for writing.
        fake.close();
        fake.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // The fake's folder comes first and so wins the lookup; the old entries stay because the
        // script itself needs mv.
        qputenv("PATH", dir.path().toUtf8() + ":" + path);
        qputenv("QOR_USER_UMASK", "027");
        urllauncher::setOpener({});
        // The quote, $(...), the semicolon, & and $HOME all mean something to a shell. If one ever
        // ran the decoded text, touch would leave a file "x" in the current folder, which the last
        // check looks for.
        const QString address = QStringLiteral("https://example.org/a'b$(touch%20x);d&e=$HOME");
        QCOMPARE(urllauncher::openUrl(address), Result::Opened);
        // The opener runs as a separate process, so its result has to be waited for.
        QTRY_VERIFY(QFile::exists(seen));
        qputenv("PATH", path);
        QFile out(seen);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = out.readAll().trimmed().split('\n');
        QCOMPARE(lines.value(0), QByteArray("0027"));
        // The leading 1 is the argument count: the address was not split, and it arrived
        // percent-encoded.
        QCOMPARE(QString::fromUtf8(lines.value(1)), "1|" + QUrl(address).toString(QUrl::FullyEncoded));
        QVERIFY(!QFile::exists(QDir::current().filePath("x")));
    }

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
        // An address without a scheme is refused, not completed to http.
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
        // Has to be announced before the call that logs it; the test also fails if the warning
        // never comes.
        if (result == Result::Refused)
            QTest::ignoreMessage(QtWarningMsg, qPrintable("Could not launch " + address));
        QCOMPARE(urllauncher::openUrl(address), result);
        // Refused addresses must be stopped before the opener, not merely reported as refused
        // after it ran.
        QCOMPARE(opened.size(), handedToPlatform ? 1 : 0);
    }

    void platformRefusal()
    {
        // The scheme is fine here, but an opener that returns false gives the same result and
        // warning as a refused scheme.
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
        // Covers both calls above: neither the launcher nor Utils passed the empty address on.
        QVERIFY(!called);
        QCOMPARE(bar->text(), QStringLiteral("Exception: Could not launch."));
        QCOMPARE(bar->type(), SnackbarType::error);
    }
};

QTEST_GUILESS_MAIN(UrlLauncherTest)
#include "tst_urllauncher.moc"
