// What the service keeps on disk: the log (which carries live reset codes), the database and
// the uploads are its own alone, whatever the umask; and an upload cut short, by the service
// being killed or the client going away, leaves no file behind that no row names.
#include "rawsocket.h"
#include "servicetest.h"

#include <QtTest>

#include <csignal>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace servicetest;

namespace {

const std::string boundary = "qorStorageTest";

int modeOf(const QString& path)
{
    struct stat info
    {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The files below uploads/ (temporary ones too).
QStringList uploads(const QorService& service)
{
    return QDir(service.dataDir() + "/files/uploads").entryList(QDir::Files | QDir::Hidden | QDir::System);
}

qint64 count(const QorService& service, const std::string& sql)
{
    sqlite3* db = nullptr;
    qint64 result = -1;
    if (sqlite3_open_v2((service.dataDir() + "/qor-service.db").toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr)
        == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            result = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// A doubt with a 4 MB PDF, as bytes, and where in it the file's content begins.
std::string doubtUpload(const std::string& token, const std::string& message, size_t* fileStart)
{
    std::string body;
    for (const auto& [name, value] :
         {std::pair<std::string, std::string>{"token", token}, {"message", message}, {"subject_id", "2"}})
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    body += "--" + boundary
        + "\r\nContent-Disposition: form-data; name=\"doubt_pdf\"; filename=\"notes.pdf\"\r\n"
          "Content-Type: application/octet-stream\r\n\r\n";
    *fileStart = body.size();
    body += "%PDF-1.4\n" + std::string(4 << 20, 'p') + "\r\n--" + boundary + "--\r\n";
    return "POST /backend/api/v1/add-doubt HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: "
        + QorService::defaultClientKey().toStdString() + "\r\nContent-Type: multipart/form-data; boundary=" + boundary
        + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Sends the head of an upload and its first MiB of the file, and waits until the service has
// written part of the file: answers whether it did.
bool sendHalf(const QorService& service, RawConnection& connection, const std::string& request, size_t fileStart)
{
    const size_t headEnd = request.find("\r\n\r\n") + 4;
    if (!connection.send(request.substr(0, headEnd + fileStart + (1 << 20))))
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        for (const QString& name : uploads(service)) {
            if (name.startsWith('.') && QFileInfo(service.dataDir() + "/files/uploads/" + name).size() >= (512 << 10))
                return true;
        }
        QThread::msleep(20);
    }
    return false;
}

} // namespace

class ServiceStorageTest : public QObject
{
    Q_OBJECT

private slots:
    void filesAreTheServicesAlone()
    {
        // As a shell would start it; and what an older run left is loosened below.
        const mode_t umask = ::umask(022);
        QorService service({"--seed", "demo"});
        ::umask(umask);
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        Api api(service);
        const std::string token = api.login(student, studentPassword);
        QVERIFY(!token.empty());
        QVERIFY(api.post("/reset-password-otp", {field("mobile", student)}).status()); // a code in the log
        const Response doubt = api.post("/add-doubt",
                                        {field("token", token), field("message", "kept"), field("subject_id", "2"),
                                         file("doubt_image", pngBytes(), "a.png", "image/png")});
        QVERIFY2(doubt.status(), qPrintable(doubt.message()));

        const QString data = service.dataDir();
        auto check = [&](const char* when) {
            QStringList paths{data, data + "/files", data + "/files/uploads", data + "/service.log",
                              data + "/qor-service.db"};
            for (const char* suffix : {"-wal", "-shm", "-journal"}) {
                if (QFile::exists(data + "/qor-service.db" + suffix))
                    paths << data + "/qor-service.db" + suffix;
            }
            for (const QString& name : uploads(service))
                paths << data + "/files/uploads/" + name;
            QVERIFY(paths.size() >= 8); // the WAL files and the upload are there
            for (const QString& path : paths) {
                const int expected = QFileInfo(path).isDir() ? 0700 : 0600;
                QVERIFY2(modeOf(path) == expected,
                         qPrintable(QStringLiteral("%1 %2: %3").arg(when, path).arg(modeOf(path), 0, 8)));
            }
        };
        check("new");
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(service.stop(), 0);
        QFile(data + "/qor-service.db-journal").open(QIODevice::WriteOnly);
        for (QDirIterator it(data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0755 : 0644);
        }
        ::chmod(QFile::encodeName(data).constData(), 0755);
        QVERIFY(service.restart());
        check("after a restart");
    }

    void aKilledUploadLeavesNothing()
    {
        QorService service({"--seed", "demo"});
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        const std::string token = Api(service).login(student, studentPassword);
        QVERIFY(!token.empty());
        size_t fileStart = 0;
        const std::string request = doubtUpload(token, "cut short", &fileStart);
        {
            RawConnection connection(service);
            // The client sends a quarter of the file and no more, so the kill lands in the middle.
            QVERIFY2(sendHalf(service, connection, request, fileStart), "the file never began to arrive");
            const qint64 pid = pidOf(service);
            QVERIFY(pid > 0);
            QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
            QVERIFY(connection.waitForClose(10000));
        }
        QVERIFY(!uploads(service).isEmpty()); // what the killed service was writing
        QVERIFY(service.restart());
        QCOMPARE(uploads(service), QStringList());
        QCOMPARE(count(service, "SELECT count(*) FROM doubts WHERE message = 'cut short'"), 0);

        // Sent whole, the same upload is kept, with its row.
        RawConnection again(service);
        QVERIFY(again.send(doubtUpload(Api(service).login(student, studentPassword), "whole", &fileStart)));
        const std::string reply = again.readReply(30000);
        QVERIFY2(reply.find("\"status\":true") != std::string::npos, reply.c_str());
        QCOMPARE(uploads(service).size(), 1);
        QVERIFY(!uploads(service).first().startsWith('.'));
        QCOMPARE(count(service,
                       "SELECT count(*) FROM doubts WHERE message = 'whole' AND pdf = 'uploads/"
                           + uploads(service).first().toStdString() + "'"),
                 1);
    }

    void anAbandonedUploadLeavesNothing()
    {
        QorService service({"--seed", "demo"});
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        const std::string token = Api(service).login(student, studentPassword);
        size_t fileStart = 0;
        {
            RawConnection connection(service);
            QVERIFY(sendHalf(service, connection, doubtUpload(token, "abandoned", &fileStart), fileStart));
        } // the client goes away
        QTRY_COMPARE_WITH_TIMEOUT(uploads(service), QStringList(), 30000);
        QCOMPARE(count(service, "SELECT count(*) FROM doubts WHERE message = 'abandoned'"), 0);
        QVERIFY(Api(service).post("/ping", {field("token", "")}).status());
    }

    // A crash between a file getting its name and its row being committed leaves a file no
    // row names: gone at the next start, with what was still arriving; kept files stay.
    void leftoversAreSweptAtStart()
    {
        QorService service({"--seed", "demo"});
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        Api api(service);
        const std::string token = api.login(student, studentPassword);
        QVERIFY(api.post("/add-doubt",
                         {field("token", token), field("message", "kept"), field("subject_id", "2"),
                          file("doubt_image", pngBytes(), "a.png", "image/png")})
                    .status());
        const QStringList kept = uploads(service);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(service.stop(), 0);
        const QString folder = service.dataDir() + "/files/uploads/";
        for (const char* leftover : {".incoming-0123456789abcdef", "0123456789abcdef0123456789abcdef.png"}) {
            QFile file(folder + leftover);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("left over") > 0);
        }
        QVERIFY(service.restart());
        QCOMPARE(uploads(service), kept);
        const auto stored = Api(service).fetch(service.origin() + "/files/uploads/" + kept.first());
        QVERIFY(stored && stored->status == 200);
    }
};

QTEST_GUILESS_MAIN(ServiceStorageTest)
#include "tst_service_storage.moc"
