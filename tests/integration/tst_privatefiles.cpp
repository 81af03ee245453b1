// Everything qor writes is the user's alone, under the usual umask 022: the
// files each part writes for real (settings, log, both databases, downloads,
// a recording from a sound server of the test's own, a crop, a camera shot,
// the viewer's PDF from qor-service); the private scratch folder of a run
// wherever the platform puts it; what start-up does with an older version's
// files and with what killed runs (real child processes) left behind.
#include "api/filedownload.h"
#include "authtesting.h"
#include "core/logfile.h"
#include "core/paths.h"
#include "core/privatefiles.h"
#include "core/settings.h"
#include "doubts/audiorecording.h"
#include "doubts/doubtsprovider.h"
#include "exams/databasehelperwindows.h"
#include "platform/pdffetch.h"
#include "store/databasehelper.h"
#include "support/soundserver.h"

#include <QAudioDevice>
#include <QCoroTask>
#include <QImage>
#include <QMediaDevices>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace authtesting;

namespace {

// The rights of what is at `path` itself (a link is not followed); -1 when
// there is nothing.
int modeOf(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

uid_t ownerOf(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_uid : uid_t(-1);
}

bool writeFile(const QString& path, const QByteArray& bytes, int mode)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool makeFolder(const QString& path, int mode)
{
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// One variable of the environment set for a while, and put back.
class EnvironmentValue
{
public:
    EnvironmentValue(const char* name, const QString& value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    ~EnvironmentValue()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

// A child that takes its scratch folder the way a run does, puts a file in
// it, says where, and waits for its standard input to close.
int holdScratch(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    paths::setRoot(QString::fromLocal8Bit(argv[2]));
    const QString shot = paths::newTempFile(QStringLiteral("camera-XXXXXX.jpg"));
    if (shot.isEmpty())
        return 3;
    std::fprintf(stdout, "%s\n", qPrintable(paths::temp()));
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {}
    return 0;
}

} // namespace

class PrivateFilesTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;
    QTemporaryDir m_elsewhere;
    QorService m_service{{"--seed", "demo", "--enable-faults"}};
    SoundServer m_sound;

    // What was written, with its rights and owner as found right after.
    struct Written
    {
        QString what, path;
        int mode = -1;
        uid_t owner = uid_t(-1);
        bool folder = false;
        QFile::Permissions permissions;
    };
    QList<Written> m_written;

    void note(const QString& what, const QString& path)
    {
        const QFileInfo info(path);
        m_written << Written{what, path, modeOf(path), ownerOf(path), info.isDir(), info.permissions()};
    }

    // A child that takes its scratch folder as a run does (below `root`, or
    // the platform's place for ""), puts a file in it, says where, and waits
    // for its standard input to close.
    static std::unique_ptr<QProcess> startHolder(const QString& root)
    {
        auto child = std::make_unique<QProcess>();
        child->start(QCoreApplication::applicationFilePath(), {"--hold-scratch", root});
        if (!child->waitForStarted() || !child->waitForReadyRead(20000))
            return {};
        return child;
    }
    static QString folderOf(QProcess& child) { return QString::fromLocal8Bit(child.readLine()).trimmed(); }
    static void killHard(QProcess& child)
    {
        child.kill(); // SIGKILL: nothing of its own clearing up runs
        child.waitForFinished();
    }

    void writeEverything()
    {
        const QString documents = paths::documents();
        const QString data = paths::appData();
        {
            auto s = settings::open();
            s->setValue(QStringLiteral("probe"), 1);
            s->sync();
        }
        note("settings file", paths::settingsFile());
        note("settings folder", paths::configDir());

        // The log, past its limit once, so that it has turned over.
        {
            LogFile log(data);
            const QString line(1000, QLatin1Char('x'));
            for (qint64 written = 0; written <= LogFile::kMaxBytes; written += line.size() + 1)
                log.write(line);
            log.write(QStringLiteral("the newest line"));
            note("log", log.path());
            note("older log", log.previousPath());
        }
        note("data folder", data);

        // Both databases, opened (so their side files are there).
        QVERIFY(wait(DatabaseHelper::instance().getAllDownloadedVideos()));
        QVERIFY(wait(DatabaseHelperWindows::instance().getAllExamData(1)));
        for (const QString& db : {DatabaseHelper::path(), DatabaseHelperWindows::path()}) {
            const QString name = QFileInfo(db).fileName();
            note(name, db);
            for (const char* side : {"-wal", "-shm"})
                note(name + QLatin1String(side), db + QLatin1String(side));
        }
        note("documents folder", documents);

        // Downloads: a video whole, one cut off (its partial file stays to be
        // resumed), and a PDF note.
        QNetworkAccessManager network;
        const QString videoPath = QStringLiteral("/files/demo/videos/lesson-360.mp4");
        const QUrl video(m_service.origin() + videoPath);
        const QString wholePath = QDir(documents).filePath(QStringLiteral("7:1:2:3:360.mp4"));
        FileDownload whole({&network, 0, true});
        QCOMPARE(result(whole.run(video, wholePath)), FileDownload::Result::done);
        note("downloaded video", wholePath);

        QVERIFY(m_service.cutAfter(videoPath, 4096, 3));
        const QString cutPath = QDir(documents).filePath(QStringLiteral("8:1:2:3:360.mp4"));
        FileDownload cut({&network, 0, true});
        QCOMPARE(result(cut.run(video, cutPath)), FileDownload::Result::failed);
        QVERIFY(QFileInfo(FileDownload::partialPath(cutPath)).size() > 0);
        note("partial video download", FileDownload::partialPath(cutPath));
        clearFaults(m_service);

        const QUrl notes(m_service.origin() + QStringLiteral("/files/demo/notes/laws-of-motion-notes.pdf"));
        const QString notePath = QDir(documents).filePath(QStringLiteral("laws-of-motion-notes.pdf"));
        FileDownload note;
        QCOMPARE(result(note.run(notes, notePath)), FileDownload::Result::done);
        this->note("PDF note", notePath);

        // A voice note of a second.
        {
            QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::defaultAudioInput().isNull(), 10000);
            AudioRecording recording;
            recording.record();
            QTRY_VERIFY_WITH_TIMEOUT(recording.elapsedSeconds() >= 1, 15000);
            recording.stop();
            QTRY_VERIFY_WITH_TIMEOUT(recording.hasRecording(), 15000);
            this->note("recording", recording.recordedPath());
        }

        // The viewer's copy of a PDF, in a folder of its own.
        {
            PdfFetch fetch;
            fetch.setAddress(notes.toString());
            QVERIFY(wait(fetch.fetchTask()));
            QVERIFY2(!fetch.path().isEmpty(), qPrintable(fetch.error()));
            this->note("viewer's PDF", fetch.path());
            this->note("viewer's folder", QFileInfo(fetch.path()).path());
        }

        // A camera shot (the camera writes into the file it is given) and a
        // crop of a picture.
        DoubtsProvider doubts(session());
        const QString shot = doubts.newCameraShot();
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(shot, "JPG"));
        this->note("camera shot", shot);
        const QString gallery = m_elsewhere.filePath(QStringLiteral("gallery.jpg"));
        QVERIFY(picture.save(gallery));
        QVERIFY(doubts.attachCroppedImage(gallery, QRect(0, 0, 60, 60)));
        this->note("crop", doubts.attachments().image);

        this->note("scratch folder of the run", paths::temp());
        this->note("scratch folders", QFileInfo(paths::temp()).path());
    }

private slots:
    void initTestCase()
    {
        ::umask(022);
        QVERIFY2(m_sound.start(), qPrintable(m_sound.error()));
        QVERIFY2(m_service.isRunning(), qPrintable(m_service.error()));
        paths::setRoot(m_root.path());
        configure(m_service);
        QVERIFY(signIn(m_service, "9876543210", "student123"));
        Navigator::instance()->attach();
        writeEverything();
    }

    void everyFileAndFolderIsTheOwners_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < m_written.size(); ++i)
            QTest::newRow(qPrintable(m_written[i].what)) << i;
    }
    void everyFileAndFolderIsTheOwners()
    {
        QFETCH(int, index);
        const Written& w = m_written.at(index);
        QVERIFY2(w.mode >= 0, qPrintable(w.path + " was not written"));
        QCOMPARE(w.owner, ::geteuid());
        const auto owner
            = w.folder ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner : QFile::ReadOwner | QFile::WriteOwner;
        const auto user
            = w.folder ? QFile::ReadUser | QFile::WriteUser | QFile::ExeUser : QFile::ReadUser | QFile::WriteUser;
        QCOMPARE(w.mode, w.folder ? 0700 : 0600);
        QCOMPARE(w.permissions, owner | user);
    }

    // Without a root the scratch folder is in the user's runtime folder when
    // that is the user's alone, else a folder of its own in the temporary
    // folder; either way owner-only, with a name nobody can guess.
    void scratchFolderOfTheUser_data()
    {
        QTest::addColumn<int>("runtimeMode");
        QTest::addColumn<bool>("othersRuntime");
        QTest::addColumn<bool>("inRuntime");
        QTest::newRow("private runtime folder") << 0700 << false << true;
        QTest::newRow("runtime folder others may enter") << 0755 << false << false;
        QTest::newRow("runtime folder of another user") << 0700 << true << false;
        QTest::newRow("no runtime folder") << -1 << false << false;
    }
    void scratchFolderOfTheUser()
    {
        QFETCH(int, runtimeMode);
        QFETCH(bool, othersRuntime);
        QFETCH(bool, inRuntime);
        QTemporaryDir place;
        const QString runtime = place.filePath(QStringLiteral("runtime"));
        const QString tmp = place.filePath(QStringLiteral("tmp"));
        QVERIFY(makeFolder(tmp, 01777));
        if (runtimeMode >= 0)
            QVERIFY(makeFolder(runtime, runtimeMode));
        if (othersRuntime) {
            if (::geteuid() != 0)
                QSKIP("giving a folder to another user needs root");
            QCOMPARE(::chown(QFile::encodeName(runtime).constData(), 65534, 65534), 0);
        }
        EnvironmentValue xdg("XDG_RUNTIME_DIR", runtimeMode >= 0 ? runtime : QString());
        EnvironmentValue tmpdir("TMPDIR", tmp);
        paths::setRoot({});
        const QString folder = paths::temp();
        const QString shot = paths::newTempFile(QStringLiteral("camera-XXXXXX.jpg"));
        const int folderMode = modeOf(folder);
        const uid_t folderOwner = ownerOf(folder);
        const int shotMode = modeOf(shot);
        paths::setRoot(m_root.path());

        const QFileInfo info(folder);
        if (inRuntime) {
            QCOMPARE(info.path(), QDir(runtime).filePath(QStringLiteral("qor")));
            QCOMPARE(modeOf(info.path()), 0700);
            QVERIFY2(QRegularExpression("^run-[A-Za-z0-9]{6}$").match(info.fileName()).hasMatch(), qPrintable(folder));
        } else {
            QCOMPARE(info.path(), tmp);
            QVERIFY2(QRegularExpression("^qor-[A-Za-z0-9]{6}$").match(info.fileName()).hasMatch(), qPrintable(folder));
            QVERIFY(!QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("qor"))));
        }
        QCOMPARE(folderOwner, ::geteuid());
        QCOMPARE(folderMode, 0700);
        QCOMPARE(QFileInfo(shot).path(), folder);
        QCOMPARE(shotMode, 0600);
        // The run's folder goes when the run does (here: when the place changes).
        QVERIFY(!info.exists());
    }

    // No two runs, and no two scratch files, have names that follow from one
    // another or from the time.
    void scratchNamesAreUnpredictable()
    {
        QSet<QString> folders, files;
        for (int run = 0; run < 4; ++run) {
            paths::setRoot(m_root.path()); // a new run's folder
            folders << QFileInfo(paths::temp()).fileName();
            for (int i = 0; i < 4; ++i) {
                const QString shot = paths::newTempFile(QStringLiteral("camera-XXXXXX.jpg"));
                const QString name = QFileInfo(shot).fileName();
                QVERIFY2(QRegularExpression("^camera-[A-Za-z0-9]{6}\\.jpg$").match(name).hasMatch(), qPrintable(name));
                files << name;
            }
        }
        QCOMPARE(folders.size(), 4);
        QCOMPARE(files.size(), 16);
    }

    // Start-up clears what ended runs left in the scratch folders: the folder
    // of a run killed with SIGKILL and what versions before runs left there
    // go; a run that still goes keeps its folder, which it removes itself
    // when it ends.
    void sweepClearsWhatEndedRunsLeft()
    {
        QTemporaryDir root;
        const QString base = QDir(root.path()).filePath(QStringLiteral("tmp"));
        auto killed = startHolder(root.path());
        auto live = startHolder(root.path());
        QVERIFY(killed && live);
        const QString killedFolder = folderOf(*killed);
        const QString liveFolder = folderOf(*live);
        QCOMPARE(QFileInfo(killedFolder).path(), base);
        QVERIFY(QDir(killedFolder).entryList(QDir::Files).size() == 1);
        killHard(*killed);
        QVERIFY(QFileInfo::exists(killedFolder));
        // An older version's shot, PDF folder and a run that died before its
        // lock said whose it was.
        QVERIFY(writeFile(QDir(base).filePath("camera1718000000000.jpg"), "shot", 0644));
        QVERIFY(writeFile(QDir(base).filePath("pdf-a1b2c3/document.pdf"), "%PDF-", 0644));
        QVERIFY(writeFile(QDir(base).filePath("run-Zz9Zz9/.lock"), "", 0600));

        paths::setRoot(root.path());
        paths::sweepTemp();
        paths::setRoot(m_root.path()); // this run's own folder there goes too

        const QStringList left = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(left, QStringList{QFileInfo(liveFolder).fileName()});
        QCOMPARE(QDir(liveFolder).entryList(QDir::Files).size(), 1); // its shot

        live->closeWriteChannel();
        QVERIFY(live->waitForFinished(20000));
        QCOMPARE(live->exitCode(), 0);
        QVERIFY(!QFileInfo::exists(liveFolder));
    }

    // Without a private runtime folder, the shared temporary folder holds only
    // the runs' folders; the sweep takes there only what is plainly an ended
    // run of this user, and the one folder older versions shared.
    void sweepOfTheSharedTemporaryFolder()
    {
        QTemporaryDir place;
        const QString tmp = place.filePath(QStringLiteral("tmp"));
        QVERIFY(makeFolder(tmp, 01777));
        EnvironmentValue xdg("XDG_RUNTIME_DIR", QString());
        EnvironmentValue tmpdir("TMPDIR", tmp);
        auto killed = startHolder(QString());
        QVERIFY(killed);
        const QString killedFolder = folderOf(*killed);
        QCOMPARE(QFileInfo(killedFolder).path(), tmp);
        killHard(*killed);
        QVERIFY(writeFile(QDir(tmp).filePath("qor/camera1718000000000.jpg"), "shot", 0644));
        QVERIFY(makeFolder(QDir(tmp).filePath("qor-notes1"), 0700)); // the user's own, no run's lock
        QVERIFY(writeFile(QDir(tmp).filePath("qor-notes1/todo.txt"), "mine", 0600));
        QVERIFY(writeFile(QDir(tmp).filePath("other.txt"), "not ours", 0644));

        paths::setRoot({});
        paths::sweepTemp();
        const QString mine = paths::temp();
        paths::setRoot(m_root.path());

        QVERIFY(!QFileInfo::exists(killedFolder));
        QVERIFY(!QFileInfo::exists(QDir(tmp).filePath("qor")));
        QVERIFY(QFileInfo::exists(QDir(tmp).filePath("qor-notes1/todo.txt")));
        QVERIFY(QFileInfo::exists(QDir(tmp).filePath("other.txt")));
        QVERIFY(!QFileInfo::exists(mine));
    }

    // What an older version left readable to others becomes the owner's
    // alone at start: qor's own folders and everything in them, and nothing
    // else (not the folder that holds them, nor what a link points to).
    void startupTightensAnOlderVersionsFiles()
    {
        QTemporaryDir profile;
        const QDir p(profile.path());
        QVERIFY(makeFolder(profile.path(), 0755));
        const QString outside = m_elsewhere.filePath(QStringLiteral("shared-notes.pdf"));
        QVERIFY(writeFile(outside, "%PDF-", 0644));
        const QStringList files = {"documents/qor_database.db",
                                   "documents/qor_database.db-wal",
                                   "documents/qor_database.db-journal",
                                   "documents/5:1:2:3:720.mp4",
                                   "documents/6:1:2:3:720.mp4.part",
                                   "documents/recording2024101.aac",
                                   "data/qor.log",
                                   "data/qor.log.1",
                                   "data/qor_database_window.db",
                                   "data/QtWebEngine/Default/Cookies",
                                   "config/qor.ini",
                                   "tmp/run-a1b2c3/.lock"};
        for (const QString& f : files)
            QVERIFY(writeFile(p.filePath(f), "old", 0644));
        for (const char* d :
             {"documents", "data", "data/QtWebEngine", "data/QtWebEngine/Default", "config", "tmp", "tmp/run-a1b2c3"})
            QVERIFY(makeFolder(p.filePath(d), 0755));
        QVERIFY(QFile::link(outside, p.filePath("documents/linked.pdf")));

        paths::setRoot(profile.path());
        paths::restrictOwnFolders();
        paths::setRoot(m_root.path());

        for (const QString& f : files)
            QVERIFY2(modeOf(p.filePath(f)) == 0600, qPrintable(f));
        for (const char* d :
             {"documents", "data", "data/QtWebEngine", "data/QtWebEngine/Default", "config", "tmp", "tmp/run-a1b2c3"})
            QVERIFY2(modeOf(p.filePath(d)) == 0700, qPrintable(d));
        QCOMPARE(modeOf(profile.path()), 0755); // the user's folder
        QCOMPARE(modeOf(outside), 0644);        // reached through a link only
    }

    // The same in the user's standard folders: ~/Documents/qor and below,
    // never ~/Documents itself or what else lies in it.
    void startupTightensOnlyQorsPartOfTheUsersFolders()
    {
        QTemporaryDir home;
        const QDir h(home.path());
        EnvironmentValue homeValue("HOME", home.path());
        EnvironmentValue data("XDG_DATA_HOME", QString());
        EnvironmentValue config("XDG_CONFIG_HOME", QString());
        EnvironmentValue cache("XDG_CACHE_HOME", QString());
        EnvironmentValue stateHome("XDG_STATE_HOME", QString());
        QVERIFY(makeFolder(h.filePath("Documents"), 0755));
        QVERIFY(writeFile(h.filePath("Documents/letter.txt"), "mine", 0644));
        QVERIFY(writeFile(h.filePath("Documents/qor/qor_database.db"), "old", 0644));
        QVERIFY(makeFolder(h.filePath("Documents/qor"), 0755));
        const QString app = QCoreApplication::applicationName();
        QVERIFY(writeFile(h.filePath(".local/share/" + app + "/qor.log"), "old", 0644));
        QVERIFY(writeFile(h.filePath(".local/share/other/file"), "not ours", 0644));
        QVERIFY(writeFile(h.filePath(".local/state/" + app + "/qor.log"), "old", 0644));
        QVERIFY(writeFile(h.filePath(".config/" + app + "/qor.ini"), "old", 0644));
        QVERIFY(writeFile(h.filePath(".cache/" + app + "/qmlcache/Main.qmlc"), "old", 0644));
        for (const char* d : {".local/share", ".local/state", ".config", ".cache"})
            QVERIFY(makeFolder(h.filePath(d), 0755));

        paths::setRoot({});
        QCOMPARE(paths::documents(), h.filePath("Documents/qor"));
        paths::restrictOwnFolders();
        paths::setRoot(m_root.path());

        QCOMPARE(modeOf(h.filePath("Documents")), 0755);
        QCOMPARE(modeOf(h.filePath("Documents/letter.txt")), 0644);
        QCOMPARE(modeOf(h.filePath("Documents/qor")), 0700);
        QCOMPARE(modeOf(h.filePath("Documents/qor/qor_database.db")), 0600);
        QCOMPARE(modeOf(h.filePath(".local/share/" + app + "/qor.log")), 0600);
        QCOMPARE(modeOf(h.filePath(".local/state/" + app + "/qor.log")), 0600);
        QCOMPARE(modeOf(h.filePath(".config/" + app + "/qor.ini")), 0600);
        QCOMPARE(modeOf(h.filePath(".cache/" + app + "/qmlcache/Main.qmlc")), 0600);
        for (const char* d : {".local/share", ".local/state", ".config", ".cache"})
            QCOMPARE(modeOf(h.filePath(d)), 0755);
        QCOMPARE(modeOf(h.filePath(".local/share/other/file")), 0644);
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--hold-scratch") == 0)
        return holdScratch(argc, argv);
    QCoreApplication app(argc, argv);
    PrivateFilesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_privatefiles.moc"
