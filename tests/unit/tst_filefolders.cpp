// Where the file dialogs open: the user's folder for the kind the first time
// (the home folder when there is none), then the folder of the last file taken
// of that kind, read back from the settings file as the next run reads it.
#include "platform/filefolders.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class FileFoldersTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // A home of our own, and no user-dirs file naming other folders.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
    }

    void startFolder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("made"); // folders below the home
        QTest::addColumn<int>("takenKind");    // the kind of the file taken before
        QTest::addColumn<QString>("taken");    // that file, below the home; empty: none
        QTest::addColumn<QString>("removed");  // a folder removed afterwards
        QTest::addColumn<QString>("expected"); // below the home; empty: the home
        const int pictures = FileFolders::Pictures, documents = FileFolders::Documents;
        const QStringList both{"Pictures", "Documents"};
        QTest::newRow("pictures the first time") << pictures << both << pictures << ""
                                                 << ""
                                                 << "Pictures";
        QTest::newRow("documents the first time") << documents << both << documents << ""
                                                  << ""
                                                  << "Documents";
        QTest::newRow("the home without the folder") << pictures << QStringList{"Documents"} << pictures << ""
                                                     << ""
                                                     << "";
        QTest::newRow("where the last file was taken")
            << documents << QStringList{"Documents", "notes/physics"} << documents << "notes/physics/forces.pdf"
            << ""
            << "notes/physics";
        QTest::newRow("a picture's folder is not a document's")
            << documents << QStringList{"Documents", "shots"} << pictures << "shots/incline.jpg"
            << ""
            << "Documents";
        QTest::newRow("a folder gone since")
            << documents << QStringList{"Documents", "old"} << documents << "old/forces.pdf"
            << "old"
            << "Documents";
    }
    void startFolder()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, made);
        QFETCH(int, takenKind);
        QFETCH(QString, taken);
        QFETCH(QString, removed);
        QFETCH(QString, expected);
        QDir home(m_home.path());
        for (const QString& entry : home.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY(QDir(home.filePath(entry)).removeRecursively());
        for (const QString& folder : std::as_const(made))
            QVERIFY(home.mkpath(folder));
        const QString settingsFile = home.filePath("config/qor/qor.ini");
        {
            QSettings settings(settingsFile, QSettings::IniFormat);
            if (!taken.isEmpty())
                FileFolders::remember(FileFolders::Kind(takenKind), home.filePath(taken), settings);
        }
        if (!removed.isEmpty())
            QVERIFY(QDir(home.filePath(removed)).removeRecursively());
        QSettings again(settingsFile, QSettings::IniFormat);
        const QString folder = FileFolders::startFolder(FileFolders::Kind(kind), again);
        QCOMPARE(folder,
                 expected.isEmpty() ? QDir::cleanPath(m_home.path()) : QDir::cleanPath(home.filePath(expected)));
        QFile::remove(settingsFile);
    }
};

QTEST_GUILESS_MAIN(FileFoldersTest)
#include "tst_filefolders.moc"
