// The log file: two files of at most 1 MiB that keep the newest lines, the
// message handler that writes warnings and above (and chains to the handler
// before it), the masking every line passes, and writers on several threads.
#include "core/logfile.h"

#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

Q_LOGGING_CATEGORY(lcTest, "qor.test")

namespace {

QStringList g_passedOn;
QtMessageHandler g_before = nullptr;

// Stands for whatever handler was there before the log file's (stderr in the program).
void rememberMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_passedOn << text;
}

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&)
{}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList linesOf(const QString& path)
{
    return readAll(path).split('\n', Qt::SkipEmptyParts);
}

// "entry 000042" padded to 100 bytes with the newline.
QString entry(int i)
{
    return QStringLiteral("entry %1 ").arg(i, 6, 10, QLatin1Char('0')).leftJustified(99, QLatin1Char('.'));
}

int entryNumber(const QString& line)
{
    return line.mid(6, 6).toInt();
}

} // namespace

class LogFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void cleanup()
    {
        LogFile::uninstall();
        QLoggingCategory::setFilterRules(QString());
    }

    // 2.6 MiB of lines, written by two runs of the program one after the other.
    void rotationKeepsTwoFilesWithTheNewestLines()
    {
        const int total = 27000;
        {
            LogFile first(m_dir.path());
            for (int i = 0; i < 6000; ++i)
                first.write(entry(i));
        }
        LogFile log(m_dir.path()); // the next start goes on where the last one stopped
        for (int i = 6000; i < total; ++i)
            log.write(entry(i));

        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"qor.log", "qor.log.1"}));
        QVERIFY(QFileInfo(log.path()).size() <= LogFile::kMaxBytes);
        QVERIFY(QFileInfo(log.previousPath()).size() <= LogFile::kMaxBytes);

        // Each file took as many whole lines as fit, counting those of the first
        // run: the files turned over at lines 10485 and 20970.
        const int perFile = int(LogFile::kMaxBytes / 100);
        const QStringList current = linesOf(log.path());
        const QStringList previous = linesOf(log.previousPath());
        QCOMPARE(previous.size(), perFile);
        QCOMPARE(entryNumber(previous.first()), perFile); // the oldest lines are gone
        QCOMPARE(entryNumber(current.first()), 2 * perFile);
        QCOMPARE(entryNumber(current.last()), total - 1);
        const QStringList kept = previous + current;
        for (int i = 1; i < kept.size(); ++i)
            QCOMPARE(entryNumber(kept[i]), entryNumber(kept[i - 1]) + 1);

        // The last lines reach back into the older file when the newer has too few.
        const QStringList last = log.lastLines(int(current.size()) + 3);
        QCOMPARE(last.size(), current.size() + 3);
        QCOMPARE(last.mid(3), current);
        QCOMPARE(last.first(), previous[previous.size() - 3]);
    }

    void handlerWritesWarningsAndAbove_data()
    {
        QTest::addColumn<QtMsgType>("type");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("written");
        QTest::newRow("debug") << QtDebugMsg << "D" << false;
        QTest::newRow("info") << QtInfoMsg << "I" << false;
        QTest::newRow("warning") << QtWarningMsg << "W" << true;
        QTest::newRow("critical") << QtCriticalMsg << "C" << true;
    }
    void handlerWritesWarningsAndAbove()
    {
        QFETCH(QtMsgType, type);
        QFETCH(QString, level);
        QFETCH(bool, written);
        QLoggingCategory::setFilterRules(QStringLiteral("qor.test.debug=true"));
        g_passedOn.clear();
        g_before = qInstallMessageHandler(rememberMessage);
        LogFile::install(m_dir.path());

        switch (type) {
        case QtDebugMsg:
            qCDebug(lcTest) << "the message";
            break;
        case QtInfoMsg:
            qCInfo(lcTest) << "the message";
            break;
        case QtWarningMsg:
            qCWarning(lcTest) << "the message";
            break;
        default:
            qCCritical(lcTest) << "the message";
            break;
        }
        LogFile::note("qor.api", "noted always");

        LogFile::uninstall();
        qInstallMessageHandler(g_before);
        // Whatever the file takes, the handler before it still sees every message.
        QCOMPARE(g_passedOn, QStringList({"the message"}));
        const QStringList lines = linesOf(QDir(m_dir.path()).filePath("qor.log"));
        static const QRegularExpression shape(
            QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} ([DIWCF]) ([\w.]+): (.*)$)"));
        QStringList expected;
        if (written)
            expected << level + " qor.test: the message";
        expected << "I qor.api: noted always";
        QStringList seen;
        for (const QString& line : lines) {
            const QRegularExpressionMatch m = shape.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            seen << m.captured(1) + ' ' + m.captured(2) + ": " + m.captured(3);
        }
        QCOMPARE(seen, expected);
    }

    // The web engine's own start-up lines go to the log only; a warning of
    // the same words from anyone else, or another engine line, is not held back.
    void webEngineChatterStaysInTheLog_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passedOn");
        QTest::newRow("registration") << "default"
                                      << "QWebEngineLoadingInfo is neither a QObject, nor default- and "
                                         "copy-constructible. You should not use it as a QML type."
                                      << false;
        QTest::newRow("GPU set-up") << "qt.webenginecontext"
                                    << "GL Type: disabled" << false;
        QTest::newRow("other registration")
            << "default"
            << "MyType is neither a QObject, nor default- and copy-constructible." << true;
        QTest::newRow("other engine line") << "qt.webengine.compositor"
                                           << "compositor gone" << true;
    }
    void webEngineChatterStaysInTheLog()
    {
        QFETCH(QString, category);
        QFETCH(QString, text);
        QFETCH(bool, passedOn);
        g_passedOn.clear();
        g_before = qInstallMessageHandler(rememberMessage);
        LogFile::install(m_dir.path());
        const QByteArray name = category.toUtf8();
        const QLoggingCategory from(name.constData());
        qCWarning(from).noquote() << text;
        LogFile::uninstall();
        qInstallMessageHandler(g_before);
        QCOMPARE(g_passedOn, passedOn ? QStringList{text} : QStringList{});
        QVERIFY(readAll(QDir(m_dir.path()).filePath("qor.log")).contains(text));
    }

    void masking_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::newRow("form fields") << "mobile: 9876543210, password: hunter2, otp: 123456, device_id: "
                                     << "mobile: ***, password: ***, otp: ***, device_id: ";
        QTest::newRow("mobile in JSON") << "{\"id\":4,\"mobile\":\"9876543210\",\"name\":\"Asha\"}"
                                        << "{\"id\":4,\"mobile\":\"***\",\"name\":\"Asha\"}";
        QTest::newRow("password in an address") << "URL  =  https://asha:pw1@h:8443/backend/api/v1/login"
                                                << "URL  =  https://***@h:8443/backend/api/v1/login";
        QTest::newRow("user alone in an address") << "fetching ftp://asha@files.example/x"
                                                  << "fetching ftp://***@files.example/x";
        QTest::newRow("an @ in the path") << "http://h/a@b"
                                          << "http://h/a@b";
        QTest::newRow("renamed passwords") << "new_password: ab, confirm_password: ab"
                                           << "new_password: ***, confirm_password: ***";
        QTest::newRow("JSON, spaces inside") << "{\"id\":1,\"token\": \"abc def\",\"name\":\"A\"}"
                                             << "{\"id\":1,\"token\": \"***\",\"name\":\"A\"}";
        QTest::newRow("JSON cut off") << "{\"token\":\"abc"
                                      << "{\"token\":\"***\"";
        QTest::newRow("address query") << "http://h/v?token=abc&page=2"
                                       << "http://h/v?token=***&page=2";
        QTest::newRow("option") << "--client-key=KEY123 --base-url x"
                                << "--client-key=*** --base-url x";
        QTest::newRow("already masked") << "password: ***"
                                        << "password: ***";
        QTest::newRow("words, no value") << "User token not available"
                                         << "User token not available";
        QTest::newRow("named secret anywhere") << "refused sekritKey42 at /login"
                                               << "refused *** at /login";
    }
    void masking()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(LogFile::masked(text, {"sekritKey42"}), masked);
    }

    // A value added once stays out of every later line, wherever it stands;
    // a short one would mask every number and is not taken.
    void addedSecretsStayOut()
    {
        LogFile::addSecret("9876543299");
        LogFile::addSecret("123");
        QCOMPARE(LogFile::masked("photo: http://h/files/people/9876543299.jpg, code 123"),
                 QStringLiteral("photo: http://h/files/people/***.jpg, code 123"));
    }

    // Warnings pass the masking on their way into the file, and every message
    // passes it on its way to the handler before the file's (standard error).
    void installedFileMasksWarnings()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qor.test.debug=true"));
        g_passedOn.clear();
        g_before = qInstallMessageHandler(rememberMessage);
        LogFile::install(m_dir.path(), {"sekritKey42"});
        qCWarning(lcTest).noquote() << "reply {\"token\":\"tok987\"} for key sekritKey42"
                                    << "\nsecond line password=pw654";
        qCDebug(lcTest).noquote() << "URL  =  http://asha:pw321@h/backend/api/v1  REQUEST  =  mobile: 9876543210";
        LogFile::uninstall();
        qInstallMessageHandler(g_before);
        const QString passedOn = g_passedOn.join('\n');
        for (const char* secret : {"tok987", "sekritKey42", "pw654", "pw321", "9876543210"})
            QVERIFY2(!passedOn.contains(secret), qPrintable(passedOn));
        QVERIFY2(passedOn.contains("URL  =  http://***@h/backend/api/v1  REQUEST  =  mobile: ***"),
                 qPrintable(passedOn));
        const QString file = readAll(QDir(m_dir.path()).filePath("qor.log"));
        for (const char* secret : {"tok987", "sekritKey42", "pw654"})
            QVERIFY2(!file.contains(secret), qPrintable(file));
        QVERIFY2(file.contains("W qor.test: reply {\"token\":\"***\"} for key *** "), qPrintable(file));
        QVERIFY2(file.contains("\n    second line password=***\n"), qPrintable(file));
    }

    // Three threads write at once (the SQL worker logs from its own): every
    // line arrives whole.
    // The log an older version kept in the data folder moves to the state
    // folder once, both files; a log already in the new place is never
    // overwritten by an old one.
    void adoptOld_data()
    {
        QTest::addColumn<QStringList>("inOld");
        QTest::addColumn<QStringList>("inNew");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QStringList>("oldAfter");
        QTest::addColumn<QStringList>("newAfter"); // "name=content"
        QTest::newRow("both files move") << QStringList{"qor.log", "qor.log.1"} << QStringList{} << true
                                         << QStringList{}
                                         << QStringList{"qor.log=old qor.log", "qor.log.1=old qor.log.1"};
        QTest::newRow("only the current file")
            << QStringList{"qor.log"} << QStringList{} << true << QStringList{} << QStringList{"qor.log=old qor.log"};
        QTest::newRow("a new log stays, the old one is left")
            << QStringList{"qor.log"} << QStringList{"qor.log"} << false << QStringList{"qor.log"}
            << QStringList{"qor.log=new qor.log"};
        QTest::newRow("nothing to move") << QStringList{} << QStringList{} << false << QStringList{} << QStringList{};
        QTest::newRow("a lone old qor.log.1 is not a log")
            << QStringList{"qor.log.1"} << QStringList{} << false << QStringList{"qor.log.1"} << QStringList{};
    }
    void adoptOld()
    {
        QFETCH(QStringList, inOld);
        QFETCH(QStringList, inNew);
        QFETCH(bool, moved);
        QFETCH(QStringList, oldAfter);
        QFETCH(QStringList, newAfter);
        const QDir root(m_dir.path());
        const QString oldFolder = root.filePath("share/qor");
        const QString newFolder = root.filePath("state/qor"); // made by the move
        auto put = [](const QString& folder, const QString& name, const QString& content) {
            QDir().mkpath(folder);
            QFile f(QDir(folder).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content.toUtf8());
        };
        for (const QString& name : inOld)
            put(oldFolder, name, "old " + name);
        for (const QString& name : inNew)
            put(newFolder, name, "new " + name);
        QCOMPARE(LogFile::adoptOld(oldFolder, newFolder), moved);
        QCOMPARE(QDir(oldFolder).entryList(QDir::Files), oldAfter);
        QStringList got;
        for (const QString& name : QDir(newFolder).entryList(QDir::Files))
            got << name + "=" + readAll(QDir(newFolder).filePath(name));
        QCOMPARE(got, newAfter);
        if (moved) // and once only: the next start finds it in place
            QVERIFY(!LogFile::adoptOld(oldFolder, newFolder));
    }

    void linesFromSeveralThreadsStayWhole()
    {
        g_before = qInstallMessageHandler(dropMessage); // thousands of lines, not for the test's output
        LogFile::install(m_dir.path());
        const int perThread = 3000;
        auto writer = [](int id) {
            return [id] {
                for (int i = 0; i < perThread; ++i)
                    qCWarning(lcTest).noquote() << QStringLiteral("thread %1 line %2 end").arg(id).arg(i);
            };
        };
        std::unique_ptr<QThread> a(QThread::create(writer(1)));
        std::unique_ptr<QThread> b(QThread::create(writer(2)));
        a->start();
        b->start();
        writer(0)();
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        const QStringList last = LogFile::recentLines(3 * perThread);
        LogFile::uninstall();
        qInstallMessageHandler(g_before);

        QCOMPARE(last.size(), 3 * perThread);
        static const QRegularExpression whole(QStringLiteral(R"( W qor\.test: thread (\d) line (\d+) end$)"));
        QList<int> next(3, 0);
        for (const QString& line : last) {
            const QRegularExpressionMatch m = whole.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            const int id = m.captured(1).toInt();
            QCOMPARE(m.captured(2).toInt(), next[id]++); // each thread's lines in its own order
        }
        QCOMPARE(next, QList<int>({perThread, perThread, perThread}));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(LogFileTest)
#include "tst_logfile.moc"
