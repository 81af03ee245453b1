// The request layer against a real qor-service: every row of the failure table
// (the service's fault injection makes the replies), the progress dialog opened
// and closed exactly once, the session-expiry dialog, the wire form as the
// service received it, and the debug lines with their secrets masked.
#include "authtesting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkProxy>
#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace authtesting;

namespace {

// Drives the client's request layer end to end and judges a call by the ApiResponse it hands back,
// the progress and dialog signals of the Navigator, the captured log lines and the service's own
// record of what arrived. One service runs for the whole class; a test arms a fault in it or puts
// a small local server in its place, posts through post(), which blocks until the answer, and
// compares. The client is a process-wide singleton, so a test that points it elsewhere must call
// configure(service) again before the next one. The log is captured through globals that allow one
// capture at a time.
QStringList g_apiLines;
// The handler that was active before the capture. captureApiLines() calls it for every message, so
// it must be set while the capture is installed.
QtMessageHandler g_previousHandler = nullptr;

// A Qt message handler is a plain function without a context pointer, hence the globals it works
// on. Lines of the "qor.api" category are kept, and every message is passed on, so the test's
// normal output stays complete during a capture.
void captureApiLines(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The category pointer may be null, so it is tested before the comparison, which goes by text
    // and not by address.
    if (context.category && QByteArray(context.category) == "qor.api")
        g_apiLines.append(text);
    g_previousHandler(type, context, text);
}

// A TLS server whose certificate no authority signed.
class SelfSignedServer : public QTcpServer
{
public:
    // Listens on a free port that the system picks; the test reads it back with serverPort() to
    // build its https address.
    SelfSignedServer(const QSslCertificate& certificate, const QSslKey& key) : m_certificate(certificate), m_key(key)
    {
        listen(QHostAddress::LocalHost);
    }
    // Decrypted bytes received over all connections. Handshake traffic does not count, so 0 means
    // that no part of a request got through, even though a connection was made.
    int requestBytes = 0;

protected:
    // Replaces QTcpServer's own handling, which would wrap the connection in a plain QTcpSocket.
    // The certificate and key have to be on the socket before startServerEncryption(), because the
    // handshake presents them. The socket is a child of the server and goes with it.
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { requestBytes += socket->readAll().size(); });
        socket->startServerEncryption();
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

// The request layer's lines (debug level included) while it lives.
class LineCapture
{
public:
    // Debug lines are off by default for the test, so the rule is switched on before the handler
    // goes in, and lines of an earlier capture are dropped. Two captures must not overlap: the
    // second would store captureApiLines as its own previous handler, and the first message would
    // then call itself without end.
    LineCapture()
    {
        QLoggingCategory::setFilterRules("qor.api.debug=true");
        g_apiLines.clear();
        g_previousHandler = qInstallMessageHandler(captureApiLines);
    }
    // Puts the former handler back and silences the debug lines again. The captured lines stay in
    // the global list until the next capture clears it.
    ~LineCapture()
    {
        qInstallMessageHandler(g_previousHandler);
        QLoggingCategory::setFilterRules("qor.api.debug=false");
    }
    QString text() const { return g_apiLines.join('\n'); }
};

// Runs the event loop until the request has its answer, so a test reads as straight code. That
// same loop serves the CannedServer and SelfSignedServer objects, which live in this thread and
// could not answer if the wait simply blocked.
ApiResponse post(Form form, const QString& path, bool showProgress = true)
{
    return QCoro::waitFor(apiRequest(std::move(form), path, showProgress));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows of its namesake. The service is a member, so it is started with the test
// object, ahead of initTestCase(), and is shared by all the tests along with whatever they leave
// in it.
class ApiTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo", "--enable-faults"}};
    // Token of a seeded student, fetched once in initTestCase() and sent by the tests that need an
    // accepted request.
    QString studentToken;

    // Signs in through the client under test, unlike the helper of the same name in authtesting,
    // which this member hides. A refused sign-in has no token in its data and gives an empty
    // string, which the callers check for.
    QString signIn(const QString& mobile, const QString& password)
    {
        const ApiResponse r = post({{"mobile", mobile}, {"password", password}, {"device_id", {}}}, "/login", false);
        return r.data.toObject().value("token").toString();
    }

private slots:
    // If a check fails here, Qt Test runs none of the test functions, so a service that did not
    // start is reported once, with its own error text, and not as a row of failures.
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        configure(service);
        studentToken = signIn("9876543210", "student123");
        QVERIFY(!studentToken.isEmpty());
    }

    // Runs before every test function and every data row. It empties the message bar, so that a
    // later count of 0 messages speaks of the current row alone.
    void init() { takeMessages(); }

    // The fault column names what the service is told to do to the next reply; empty means an
    // untouched one. Note the two expired rows: with HTTP 200 the session dialog is expected once,
    // while the same fault under HTTP 201 is an ordinary failure with the general text and no
    // dialog.
    void failureTable_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message"); // empty: whatever the service said
        QTest::addColumn<int>("sessionDialogs");
        const QString wrong = "Something went wrong.";
        QTest::newRow("200") << "" << true << "" << 0;
        QTest::newRow("200 expired") << "expired" << false << "User token not available" << 1;
        QTest::newRow("201 with error") << "http-201" << false << "Maintenance window" << 0;
        QTest::newRow("201 without error") << "http-201-empty" << false << wrong << 0;
        QTest::newRow("201 expired") << "http-201-expired" << false << wrong << 0;
        QTest::newRow("500") << "http-500" << false << wrong << 0;
        QTest::newRow("not JSON") << "not-json" << false << wrong << 0;
        QTest::newRow("no status") << "no-status" << false << wrong << 0;
        QTest::newRow("wrong types") << "bad-types" << false << wrong << 0;
        QTest::newRow("body cut off") << "truncate" << false << wrong << 0;
        QTest::newRow("connection reset") << "drop" << false << "Please check your internet connection." << 0;
    }
    // Each row runs twice, with and without the progress dialog, since the outcome must not depend
    // on it. The spy and the watch are created after the fault is armed and before the post, so
    // they count this one request.
    void failureTable()
    {
        QFETCH(QString, fault);
        QFETCH(bool, status);
        QFETCH(QString, message);
        QFETCH(int, sessionDialogs);
        for (const bool showProgress : {true, false}) {
            // A reset connection that had served an earlier request is tried once
            // more on a new one (the HTTP client's own rule), so it is reset twice.
            if (!fault.isEmpty())
                QVERIFY(service.injectFault("/user-courses", fault, fault == "drop" ? 2 : 1, 0, "Maintenance window"));
            QSignalSpy dialogs(Navigator::instance(), &Navigator::dialogRequested);
            ProgressWatch progress;
            const ApiResponse r = post({{"token", studentToken}}, "/user-courses", showProgress);
            QCOMPARE(r.status, status);
            // A plain success carries a text of the service's choosing, so an empty expectation
            // skips the comparison.
            if (!message.isEmpty())
                QCOMPARE(r.messageText(), message);
            if (status)
                QVERIFY(r.data.isArray());
            // One open and one close, or neither. The count of 0 that follows also catches a
            // dialog left open by a path that fails early.
            QCOMPARE(progress.opens, showProgress ? 1 : 0);
            QCOMPARE(progress.closes, showProgress ? 1 : 0);
            QCOMPARE(Navigator::instance()->progressCount(), 0);
            QCOMPARE(dialogs.size(), sessionDialogs);
            // The signal carries the dialog's number first and its name second. No window exists
            // here to show it, so the test reports the dialog closed under that number; otherwise
            // it would still count as open in the next round.
            if (sessionDialogs) {
                QCOMPARE(dialogs.at(0).at(1).toString(), QStringLiteral("SessionOutDialog"));
                Navigator::instance()->dialogClosed(dialogs.at(0).at(0).toInt()); // as the window would
            }
            // The layer shows no message of its own.
            QCOMPARE(takeMessages().size(), 0);
            // A drop is armed twice but is used up once if the connection was a fresh one. The one
            // left over would hit the next round's request.
            clearFaults(service);
        }
    }

    // The service holds its reply back for 3000 ms while the client waits 400 ms. The bound of
    // 2500 ms lies between the two, so staying below it shows that the client gave up by itself
    // and did not just receive the late reply.
    void timeOut()
    {
        configure(service, 400);
        for (const bool showProgress : {true, false}) {
            QVERIFY(service.injectFault("/user-courses", "delay", 1, 3000));
            ProgressWatch progress;
            QElapsedTimer clock;
            clock.start();
            const ApiResponse r = post({{"token", studentToken}}, "/user-courses", showProgress);
            QVERIFY2(clock.elapsed() < 2500, "the shortened time-out ends the request");
            QVERIFY(!r.status);
            QCOMPARE(r.messageText(), QStringLiteral("Something went wrong."));
            QCOMPARE(progress.opens, showProgress ? 1 : 0);
            QCOMPARE(progress.closes, showProgress ? 1 : 0);
        }
        // Back to the normal time-out; with 400 ms the later tests could fail on a slow machine.
        configure(service);
    }

    // A reply that trickles in, a few bytes a second, ends at the whole-reply
    // deadline (the connect and receive time-outs together), not only when
    // it stalls: bytes keep coming, so the stall time-out alone never ends it.
    void tricklingReplyEndsAtTheDeadline()
    {
        // A connect time-out of 1000 ms and a receive time-out of 2000 ms give the whole-reply
        // deadline of 3000 ms that the log line below must name.
        configure(service.baseUrl(), service.clientKey(), 2000, {"--connect-timeout", "1000"});
        QVERIFY(service.throttle("/backend/api/v1/user-courses", 5));
        LineCapture lines;
        ProgressWatch progress;
        QElapsedTimer clock;
        clock.start();
        const ApiResponse r = post({{"token", studentToken}}, "/user-courses");
        // Read before the client is configured again, so that this work is not counted. The
        // settings are restored ahead of the checks because a failed check leaves the function at
        // once. The lower bound of 2800 ms is above the 2000 ms stall time-out, which therefore
        // cannot be what ended the request.
        const qint64 took = clock.elapsed();
        configure(service);
        QVERIFY(!r.status);
        QCOMPARE(r.messageText(), QStringLiteral("Something went wrong."));
        // At 5 bytes a second the reply would take minutes. (Coarse timers may
        // fire up to 5 % early.)
        QVERIFY2(took >= 2800 && took < 20000, qPrintable(QString::number(took)));
        QVERIFY(lines.text().contains("the reply was not complete within 3000 ms"));
        QCOMPARE(progress.opens, 1);
        QCOMPARE(progress.closes, 1);
    }

    // A reply longer than the limit is refused, whether it states its length
    // or comes in chunks; one within the limit is read whole (off the UI
    // thread, being large).
    void replySizeLimit_data()
    {
        // The two ways of sending matter because a stated length can be refused from the header,
        // while a chunked reply has no length to go by and has to be counted as it arrives.
        QTest::addColumn<int>("elements");
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<bool>("read");
        // Each element is 1,026 bytes with its comma: 2,000 of them pass 1 MiB.
        QTest::newRow("within, stated") << 500 << false << true;
        QTest::newRow("within, chunked") << 500 << true << true;
        QTest::newRow("over, stated") << 2000 << false << false;
        QTest::newRow("over, chunked") << 2000 << true << false;
    }
    // Builds a valid envelope of the wanted size, lets a CannedServer send it and sets the
    // client's limit to 1 MiB (1,048,576 bytes). With 500 elements the body is about 512 kB and
    // must be read; with 2,000 it is about 2 MB and must be refused with the general text and a
    // log line that names the limit.
    void replySizeLimit()
    {
        QFETCH(int, elements);
        QFETCH(bool, chunked);
        QFETCH(bool, read);
        QByteArray body = R"({"status":true,"message":"ok","data":[)";
        // The letter changes with the index, from a to z and round again, so neighbouring elements
        // differ and a lost or doubled piece of the body shows.
        for (int i = 0; i < elements; ++i)
            body += (i ? ",\"" : "\"") + QByteArray(1022, 'a' + i % 26) + "\"";
        body += "]}";
        CannedServer server(200, body);
        server.setChunked(chunked);
        configure(server.baseUrl(), service.clientKey(), 30000, {"--max-reply-size", "1048576"});
        LineCapture lines;
        ProgressWatch progress;
        const ApiResponse r = post({{"token", "t"}}, "/banners");
        configure(service);
        QCOMPARE(r.status, read);
        if (read) {
            // The count and the last element together show that the end of the body arrived. For
            // 500 elements the last index is 499, and 499 % 26 = 5, so its letter is f.
            QCOMPARE(r.data.toArray().size(), elements);
            QCOMPARE(r.data.toArray().last().toString(), QString(1022, QChar('a' + (elements - 1) % 26)));
        } else {
            QCOMPARE(r.messageText(), QStringLiteral("Something went wrong."));
            QVERIFY2(lines.text().contains("longer than the limit of 1048576 bytes"), qPrintable(lines.text()));
        }
        QCOMPARE(progress.opens, 1);
        QCOMPARE(progress.closes, 1);
    }

    // Covers the two ways of not finding a service: a port that refuses and a host name that does
    // not resolve. The .invalid domain is reserved for names that never exist, so no DNS server
    // should answer for it.
    void unreachable()
    {
        QTcpServer closed;
        // Listening first lets the system pick a free port, whose number is then known to have no
        // other listener when it is given back.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close(); // nothing listens there any more: the connection is refused
        for (const QString& base : {QStringLiteral("http://127.0.0.1:%1/backend/api/v1").arg(port),
                                    QStringLiteral("http://no-such-host.invalid/backend/api/v1")}) {
            configure(base, service.clientKey());
            for (const bool showProgress : {true, false}) {
                ProgressWatch progress;
                const ApiResponse r = post({{"token", ""}}, "/banners", showProgress);
                QVERIFY(!r.status);
                QCOMPARE(r.messageText(), QStringLiteral("Please check your internet connection."));
                QCOMPARE(progress.opens, showProgress ? 1 : 0);
                QCOMPARE(progress.closes, showProgress ? 1 : 0);
            }
        }
        configure(service);
    }

    // Certificate checks stay on: a service with a certificate nobody vouches
    // for gets no request.
    // What Qt hands back when no HTTP reply came. Host or network unreachable
    // (no route to the service) arrive as UnknownNetworkError with the socket's
    // text ("Host unreachable", "Network unreachable"); a lookup that failed
    // for a while as HostNotFoundError.
    void failureTextOfNetworkErrors_data()
    {
        // The rows fall into two groups. Errors that mean the service was not reached, or the
        // connection was lost, ask the user to check the connection; a time-out, a cancelled
        // request, a TLS or protocol error and an unknown server error give the general text,
        // since the connection may be fine.
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        QTest::addColumn<QString>("message");
        const QString offline = "Please check your internet connection.";
        const QString wrong = "Something went wrong.";
        QTest::newRow("refused") << QNetworkReply::ConnectionRefusedError << offline;
        QTest::newRow("reset") << QNetworkReply::RemoteHostClosedError << offline;
        QTest::newRow("creating request cut") << QNetworkReply::ContentReSendError << offline;
        QTest::newRow("unknown host") << QNetworkReply::HostNotFoundError << offline;
        QTest::newRow("host or network unreachable") << QNetworkReply::UnknownNetworkError << offline;
        QTest::newRow("temporary failure") << QNetworkReply::TemporaryNetworkFailureError << offline;
        QTest::newRow("network session") << QNetworkReply::NetworkSessionFailedError << offline;
        QTest::newRow("proxy refused") << QNetworkReply::ProxyConnectionRefusedError << offline;
        QTest::newRow("proxy not found") << QNetworkReply::ProxyNotFoundError << offline;
        QTest::newRow("timed out") << QNetworkReply::TimeoutError << wrong;
        QTest::newRow("cancelled") << QNetworkReply::OperationCanceledError << wrong;
        QTest::newRow("TLS") << QNetworkReply::SslHandshakeFailedError << wrong;
        QTest::newRow("protocol") << QNetworkReply::ProtocolFailure << wrong;
        QTest::newRow("unknown") << QNetworkReply::UnknownServerError << wrong;
    }
    // Asks the mapping directly, without a request, because several of these errors cannot be
    // brought about on a test machine.
    void failureTextOfNetworkErrors()
    {
        QFETCH(QNetworkReply::NetworkError, error);
        QFETCH(QString, message);
        QCOMPARE(ApiClient::failureText(error), message);
    }

    // A proxy that refuses the connection: the service was never reached.
    void proxyRefused()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        // The proxy is set on the client's own network manager, which all the tests share, so the
        // former one is kept and put back before the checks can leave the function.
        QNetworkAccessManager* network = ApiClient::instance()->network();
        const QNetworkProxy previous = network->proxy();
        network->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port));
        const ApiResponse r = post({{"token", studentToken}}, "/user-courses", false);
        network->setProxy(previous);
        QVERIFY(!r.status);
        QCOMPARE(r.messageText(), QStringLiteral("Please check your internet connection."));
    }

    // The request carries a real token, so besides the failure the test demands that not one byte
    // of it reached the server. The certificate is made on the spot by the openssl tool; -nodes
    // leaves the key without a passphrase, so that QSslKey can read it as it is.
    void untrustedCertificateIsRefused()
    {
        QTemporaryDir dir;
        QProcess openssl;
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                       "-keyout", dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
        // A missing tool makes waitForFinished() return false, and a refused option gives an exit
        // code other than 0. Either way the test is skipped, not failed.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            QSKIP("openssl cannot make a test certificate here");
        QFile certFile(dir.filePath("cert.pem")), keyFile(dir.filePath("key.pem"));
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        SelfSignedServer server(QSslCertificate(&certFile), QSslKey(&keyFile, QSsl::Rsa));
        configure(QStringLiteral("https://127.0.0.1:%1/backend/api/v1").arg(server.serverPort()), service.clientKey());
        const ApiResponse r = post({{"token", studentToken}}, "/user-courses");
        configure(service);
        QVERIFY(!r.status);
        QCOMPARE(r.messageText(), QStringLiteral("Something went wrong."));
        QCOMPARE(server.requestBytes, 0);
    }

    // The reply of /banners is held back for 400 ms so that the second request starts and ends
    // while the first is still open. The dialog count should go 0, 1, 2, 1, 0, which gives a peak
    // of 2 with two opens and two closes.
    void overlappingRequestsStackTheirDialogs()
    {
        QVERIFY(service.injectFault("/banners", "delay", 1, 400));
        ProgressWatch progress;
        // A QCoro task starts running when it is called, not when it is waited for, so both
        // requests are under way before the first wait.
        auto slow = apiRequest({{"token", studentToken}}, "/banners");
        auto quick = apiRequest({{"token", studentToken}}, "/user-courses");
        QVERIFY(QCoro::waitFor(quick).status);
        QVERIFY(QCoro::waitFor(slow).status);
        QCOMPARE(progress.peak, 2);
        QCOMPARE(progress.opens, 2);
        QCOMPARE(progress.closes, 2);
        QCOMPARE(Navigator::instance()->progressCount(), 0);
    }

    // Sends one form that holds every kind of value, then compares it with the fields the service
    // recorded. The fields are kept as a list of pairs and not as a map, because names repeat and
    // their order is part of what is checked.
    void wireForm()
    {
        QTemporaryDir dir;
        // A picked file may be named anything the file system takes; such a name
        // must not end the part header and turn the rest into fields of its own.
        const QString oddName = "copy \"1\".pdf\r\nContent-Disposition: form-data; name=\"token\"";
        QFile picture(dir.filePath(oddName));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray(300, 'x'));
        picture.close();

        // An empty QVariant must arrive as an empty field, not be left out. A list repeats its
        // name for plain values, while a list or map inside a list gets its index: the three
        // entries of "rows" become rows[0] twice, rows[1][k] once and plain "rows" once.
        Form form{{"mobile", "9876543210"},
                  {"device_id", QVariant()},
                  {"tags", QVariantList{"a", 7}},
                  {"rows", QVariantList{QVariantList{1, 2}, QVariantMap{{"k", "v"}}, "plain"}},
                  {"answer", QVariantMap{{"question_id", 12}, {"option_id", 3}}},
                  {"data_set",
                   QVariantList{Form::map({{"objective_test_id", 5},
                                           {"question_bank_id", 9},
                                           {"question_bank_option_id", QVariant()},
                                           {"marks", 2.0},
                                           {"negative_marks", 0.25}})}},
                  {"photo", Form::file(picture.fileName())},
                  {"naïve \"name\"", "x"},
                  {"done", true}};
        // The reply is ignored: this is no valid sign-in, and only the form as it was received
        // matters.
        post(form, "/login", false);

        // The sign-ins before this test used the same path, so the entry looked at has to be the
        // latest one.
        const QJsonObject seen = service.requests("/login", 1).at(0).toObject();
        QCOMPARE(seen.value("method").toString(), QStringLiteral("POST"));
        QVERIFY(seen.value("content_type").toString().startsWith("multipart/form-data; boundary="));
        QVERIFY(seen.value("authorization_present").toBool());
        QVERIFY(seen.value("authorization_matches").toBool());

        const QList<QPair<QString, QString>> expected
            = {{"mobile", "9876543210"},
               {"device_id", ""},
               {"tags", "a"},
               {"tags", "7"},
               {"rows[0]", "1"},
               {"rows[0]", "2"},
               {"rows[1][k]", "v"},
               {"rows", "plain"},
               {"answer[option_id]", "3"}, // a QVariantMap has no order but the alphabet
               {"answer[question_id]", "12"},
               {"data_set[0][objective_test_id]", "5"}, // a Form::Map keeps the order given
               {"data_set[0][question_bank_id]", "9"},
               {"data_set[0][question_bank_option_id]", ""},
               {"data_set[0][marks]", "2.0"},
               {"data_set[0][negative_marks]", "0.25"},
               {"photo", "<file>"},
               {"naïve %22name%22", "x"},
               {"done", "true"}};
        QList<QPair<QString, QString>> fields;
        for (const QJsonValue& v : seen.value("fields").toArray()) {
            const QJsonObject f = v.toObject();
            if (f.contains("file_name")) {
                QCOMPARE(f.value("file_name").toString(),
                         QStringLiteral("copy %221%22.pdf%0D%0AContent-Disposition: form-data; name=%22token%22"));
                QCOMPARE(f.value("size").toInt(), 300);
                fields.append({f.value("name").toString(), "<file>"});
            } else {
                fields.append({f.value("name").toString(), f.value("value").toString()});
            }
        }
        QCOMPARE(fields, expected);
    }

    // A real number keeps a decimal point even when it is whole, so 2.0 is sent as "2.0" while the
    // integer 2 is sent as "2". Other reals get the shortest digits that read back to the same
    // value, and a number in exponent form gets no ".0" added.
    void realsKeepTheirDecimalPoint_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << QVariant(2.0) << "2.0";
        QTest::newRow("negative whole") << QVariant(-1.0) << "-1.0";
        QTest::newRow("zero") << QVariant(0.0) << "0.0";
        QTest::newRow("quarter") << QVariant(0.25) << "0.25";
        QTest::newRow("float") << QVariant(1.5f) << "1.5";
        QTest::newRow("shortest") << QVariant(0.1 + 0.2) << "0.30000000000000004";
        QTest::newRow("large") << QVariant(1e21) << "1e+21";
        QTest::newRow("integer stays") << QVariant(2) << "2";
        QTest::newRow("text stays") << QVariant("2") << "2";
    }
    void realsKeepTheirDecimalPoint()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(Form::valueText(value), text);
    }

    // A read may be tried again on a new connection by the network layer; a
    // request that creates something goes out once, and the drop is reported.
    void writesAreSentOnce()
    {
        // The network layer's own second try applies to a connection that has already served a
        // request, so one is set up first. Without it the test could pass even if writes were
        // repeated.
        QVERIFY(post({{"token", studentToken}}, "/user-courses", false).status); // a kept-alive connection
        // Armed twice so that a second try would be dropped as well and show up as a difference of
        // 2, not as a success.
        QVERIFY(service.injectFault("/add-doubt", "drop", 2));
        const qsizetype before = service.requests("/add-doubt", 200).size();
        ProgressWatch progress;
        const ApiResponse r = post({{"token", studentToken}, {"subject_id", 1}, {"description", "Why?"}}, "/add-doubt");
        QVERIFY(!r.status);
        QCOMPARE(r.messageText(), QStringLiteral("Please check your internet connection."));
        QCOMPARE(service.requests("/add-doubt", 200).size() - before, 1);
        QCOMPARE(progress.opens, 1);
        QCOMPARE(progress.closes, 1);
        // With the request sent once, one of the two drops is still armed and has to be taken
        // back.
        clearFaults(service);
        // The user's retry goes through.
        QVERIFY(post({{"token", studentToken}}, "/user-courses", false).status);
    }

    // A file that cannot be opened ends the request with the general text. Opens are compared with
    // closes and not with 1, so the test holds whether the file is read before or after the dialog
    // is shown.
    void unreadableFileFailsWithoutSending()
    {
        ProgressWatch progress;
        const ApiResponse r = post({{"token", studentToken}, {"file", Form::file("/no/such/file.pdf")}}, "/add-doubt");
        QVERIFY(!r.status);
        QCOMPARE(r.messageText(), QStringLiteral("Something went wrong."));
        QCOMPARE(progress.opens, progress.closes);
        QCOMPARE(Navigator::instance()->progressCount(), 0);
        QCOMPARE(service.requests("/add-doubt").size(), 0);
    }

    // Replies that the service itself does not make. A wrong type anywhere in the envelope, even
    // inside "extra", turns a reply with a true status into a failure. The HTTP status counts too:
    // a 404 is a failure whatever its body says, and a 299 takes its message from "error". An
    // empty message column means that the response holds no message at all.
    void replyShapes_data()
    {
        QTest::addColumn<int>("http");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");
        const QString wrong = "Something went wrong.";
        QTest::newRow("extra object")
            << 200
            << QByteArray(
                   "{\"status\":true,\"message\":\"ok\",\"data\":[1],\"total_count\":1,\"page_count\":1,"
                   "\"extra\":{\"win_app_version_code\":\"20\",\"win_app_url\":\"https://example.com/qor.exe\"}}")
            << true << "ok";
        QTest::newRow("extra list, no message")
            << 200 << QByteArray(R"({"status":false,"extra":[1,2]})") << false << "";
        QTest::newRow("extra with a number")
            << 200 << QByteArray(R"({"status":true,"extra":{"win_app_version_code":20}})") << false << wrong;
        QTest::newRow("message a number") << 200 << QByteArray(R"({"status":false,"message":7})") << false << wrong;
        QTest::newRow("body a list") << 200 << QByteArray(R"([{"status":true}])") << false << wrong;
        QTest::newRow("empty body") << 200 << QByteArray() << false << wrong;
        QTest::newRow("299 with error") << 299 << QByteArray(R"({"error":"Try again later"})") << false
                                        << "Try again later";
        QTest::newRow("201 error not text") << 201 << QByteArray(R"({"error":{"code":1}})") << false << wrong;
        QTest::newRow("404 with an envelope")
            << 404 << QByteArray(R"({"status":true,"message":"ok"})") << false << wrong;
    }
    // Sends each row's body from a CannedServer. The client is pointed back at the service right
    // after the answer, before any check can end the function.
    void replyShapes()
    {
        QFETCH(int, http);
        QFETCH(QByteArray, body);
        QFETCH(bool, status);
        QFETCH(QString, message);
        CannedServer server(http, body);
        configure(server.baseUrl(), service.clientKey());
        ProgressWatch progress;
        const ApiResponse r = post({{"token", "t"}}, "/banners");
        configure(service);
        QCOMPARE(r.status, status);
        QCOMPARE(r.message.has_value(), !message.isEmpty());
        QCOMPARE(r.messageText(), message);
        QCOMPARE(progress.opens, 1);
        QCOMPARE(progress.closes, 1);
        // Two rows look further into "extra", which goes to one of two members by its JSON type:
        // an object fills extra and a list fills extraList, with the other one left empty. Members
        // that were not sent must stay unset and not become empty strings.
        if (QTest::currentDataTag() == QByteArray("extra object")) {
            QVERIFY(r.extra && !r.extraList);
            QCOMPARE(r.extra->winAppVersionCode.value_or(""), QStringLiteral("20"));
            QCOMPARE(r.extra->winAppUrl.value_or(""), QStringLiteral("https://example.com/qor.exe"));
            QVERIFY(!r.extra->search && !r.extra->winAppVersionName);
            QCOMPARE(r.data.toArray(), QJsonArray{1});
        } else if (QTest::currentDataTag() == QByteArray("extra list, no message")) {
            QVERIFY(!r.extra && r.extraList);
            QCOMPARE(*r.extraList, (QJsonArray{1, 2}));
        }
    }

    // Every debug line is written, and none holds a password, a code, a token or
    // the client key.
    void debugLinesMaskSecrets()
    {
        QLoggingCategory::setFilterRules("qor.api.debug=true");
        g_apiLines.clear();
        g_previousHandler = qInstallMessageHandler(captureApiLines);

        const QString token = signIn("9876543211", "teacher123");
        post({{"mobile", "9876543213"}}, "/reset-password-otp", false);
        // The reset code is asked from the service directly, standing in for the user who would
        // receive it.
        const QString code = service.resetCode("9876543213");
        const ApiResponse verified = post({{"mobile", "9876543213"}, {"otp", code}}, "/verify-otp", false);
        // The password contains a space, whose written form depends on the encoding. The search
        // below therefore looks for the part before it, which would be found in any of them.
        post({{"user_id", verified.data.toObject().value("user_id").toInt()},
              {"new_password", "secret.pass 1"},
              {"confirm_password", "secret.pass 1"}},
             "/reset-password", false);
        post({{"token", token}}, "/user-courses", false);
        {
            // A sign-in reply cut off half-way is no JSON, but its token is still hidden.
            CannedServer cut(200, "{\"status\":true,\"data\":{\"id\":1,\"token\": \"cutSecret123");
            // The body ends inside the token's string, so it cannot be parsed and the token has to
            // be found in the raw text.
            configure(cut.baseUrl(), service.clientKey());
            post({{"mobile", "9876543210"}}, "/login", false);
            // A password written into the base address.
            configure(QString(service.baseUrl()).replace("http://", "http://asha:addressSecret@"), service.clientKey());
            post({{"token", token}}, "/banners", false);
            configure(service);
        }

        // The capture ends before the checks, so the text they print on a failure is not added to
        // the lines they examine.
        qInstallMessageHandler(g_previousHandler);
        QLoggingCategory::setFilterRules("qor.api.debug=false");

        // These three come first because the search relies on them: an empty string is contained
        // in any text, so an empty token or code would be reported as a leak.
        QVERIFY(!token.isEmpty());
        QCOMPARE(code.size(), 6);
        QVERIFY(verified.status);
        const QString all = g_apiLines.join('\n');
        // Mobile numbers are personal: no more in the log than a password.
        for (const QString& secret : {QStringLiteral("teacher123"), code, QStringLiteral("secret.pass"), token,
                                      service.clientKey(), QStringLiteral("cutSecret"), QStringLiteral("addressSecret"),
                                      QStringLiteral("9876543211"), QStringLiteral("9876543213")})
            QVERIFY2(!all.contains(secret), qPrintable("a secret reached the log:\n" + all));
        // Asked of the list, contains() matches a whole line, so nothing may stand before or after
        // the text. The empty device_id is logged as empty, not as ***.
        QVERIFY(g_apiLines.contains("REQUEST  =  mobile: ***, password: ***, device_id: "));
        QVERIFY(g_apiLines.contains("REQUEST  =  mobile: ***, otp: ***"));
        QVERIFY(g_apiLines.contains("REQUEST  =  user_id: "
                                    + QString::number(verified.data.toObject().value("user_id").toInt())
                                    + ", new_password: ***, confirm_password: ***"));
        QVERIFY(g_apiLines.contains("REQUEST  =  token: ***"));
        // A whole line again: the address is logged in full, with no user name or password in it.
        QVERIFY(g_apiLines.contains("URL  =  " + service.baseUrl() + "/login"));
        QVERIFY(all.contains("HEADERS  =  {Content-Type: application/x-www-form-urlencoded}"));
        QVERIFY(all.contains("\"token\":\"***\""));
        QVERIFY(all.contains("\"mobile\":\"***\""));
        QVERIFY(all.contains("\"name\":\"Vikram Rao\"")); // the rest of the reply is logged as it came
        // The space after the colon is found in the cut-off reply alone, so this shows that the
        // unparsable body was logged and its token masked.
        QVERIFY(all.contains("\"token\": \"***"));
    }
};

// Runs with a QCoreApplication and no windows, which is why dialogs and progress are observed
// through the Navigator's signals.
QTEST_GUILESS_MAIN(ApiTest)
#include "tst_api.moc"
