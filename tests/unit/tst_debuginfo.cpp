// "Copy debug info": the text (version, platform, the last 50 log lines) and
// the message-bar failure that offers the copy.
#include "core/logfile.h"
#include "kit/debuginfo.h"
#include "kit/navigator.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

// Writes known lines to a real log file and compares them with the text DebugInfo builds, first
// directly and then through the message bar's action and the clipboard. The log, the bar and the
// clipboard are shared by the whole process, so tests start by setting those they use to a known
// state.
class DebugInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // The log is let go before m_dir is destroyed and takes the folder with it.
    void cleanupTestCase() { LogFile::uninstall(); }

    void init()
    {
        // Lines of an earlier row would be counted otherwise: after the 120 entries of the first
        // row, the second could not show just 3.
        QFile::remove(QDir(m_dir.path()).filePath("qor.log"));
        LogFile::install(m_dir.path()); // a fresh, empty file
        // The bar belongs to the Navigator singleton, so a message from the previous test could
        // still be up.
        MessageBar* bar = Navigator::instance()->messageBar();
        while (bar->showing())
            bar->dismiss();
    }

    void textHoldsVersionPlatformAndLastLines_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("shown");
        QTest::newRow("more than 50") << 120 << 50;
        QTest::newRow("fewer") << 3 << 3;
    }
    void textHoldsVersionPlatformAndLastLines()
    {
        QFETCH(int, written);
        QFETCH(int, shown);
        for (int i = 0; i < written; ++i)
            LogFile::note("qor.test", QStringLiteral("entry %1.").arg(i));

        const QStringList lines = DebugInfo::instance()->debugInfo().split('\n');
        // value() gives an empty string past the end of the list, so a text that is too short
        // fails the comparison instead of stopping the program.
        QCOMPARE(lines.value(0), QStringLiteral("Version: " QOR_VERSION_NAME "+%1").arg(QOR_VERSION_CODE));
        QVERIFY2(lines.value(1).startsWith("OS: " + QSysInfo::prettyProductName() + " ("), qPrintable(lines.value(1)));
        // Holds only when the test runs on Qt's offscreen platform.
        QCOMPARE(lines.value(2), QStringLiteral("Qt: %1 (offscreen)").arg(qVersion()));
        QCOMPARE(lines.value(3), "CPU: " + QSysInfo::currentCpuArchitecture());
        QCOMPARE(lines.value(4), QStringLiteral("Log (last %1 lines):").arg(shown));
        const QStringList log = lines.mid(5);
        QCOMPARE(log.size(), shown);
        // The last entries must be shown, oldest first. With 120 written and 50 shown, i = 0
        // expects entry 70 and i = 49 expects entry 119; with 3 written they are 0 to 2.
        for (int i = 0; i < shown; ++i)
            QVERIFY2(log[i].endsWith(QStringLiteral(" I qor.test: entry %1.").arg(written - shown + i)),
                     qPrintable(log[i]));
    }

    void toastOffersTheCopy_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<SnackbarType::Value>("type");
        QTest::addColumn<bool>("offered");
        QTest::newRow("the request layer's failure") << "Something went wrong." << SnackbarType::error << true;
        // The text alone must not bring up the offer, the type has to be error too. The next row
        // is the reverse, an error with another text.
        QTest::newRow("same text, not an error") << "Something went wrong." << SnackbarType::info << false;
        QTest::newRow("a failure with its reason")
            << "Please check your internet connection." << SnackbarType::error << false;
    }
    void toastOffersTheCopy()
    {
        QFETCH(QString, message);
        QFETCH(SnackbarType::Value, type);
        QFETCH(bool, offered);
        LogFile::note("qor.test", "what went before");
        QGuiApplication::clipboard()->setText("before");
        MessageBar* bar = Navigator::instance()->messageBar();
        Navigator::instance()->showErrorMessage(message, 1, type);
        QCOMPARE(bar->actionLabel(), offered ? QStringLiteral("Copy debug info") : QString());
        // Run even when nothing is offered: it must then leave both the message and the clipboard
        // alone.
        bar->runAction();
        if (!offered) {
            QCOMPARE(bar->text(), message);
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
            return;
        }
        const QString copied = QGuiApplication::clipboard()->text();
        // The text is built again here, so the two are equal only if copying adds no log line of
        // its own.
        QCOMPARE(copied, DebugInfo::instance()->debugInfo());
        QVERIFY(copied.endsWith(" I qor.test: what went before"));
        QCOMPARE(bar->text(), QStringLiteral("Debug info copied."));
        QCOMPARE(bar->type(), SnackbarType::info);
    }

private:
    QTemporaryDir m_dir;
};

// The clipboard needs a GUI application, which the guiless main would not create.
QTEST_MAIN(DebugInfoTest)
#include "tst_debuginfo.moc"
