// Desktop notifications against a notification service of the test's own on
// a private session bus: what is sent, when a download's end is told (only
// with qor in the background), and that a desktop without the service is
// told once in the log and breaks nothing.
#include "core/paths.h"
#include "exams/testprovider.h"
#include "exams/testrun.h"
#include "kit/navigator.h"
#include "platform/desktopnotifier.h"
#include "root/myapp.h"
#include "session/session.h"
#include "support/screensaver.h"
#include "video/videodownloadprovider.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {

// Owns org.freedesktop.Notifications and records every Notify call.
class NotificationService : public QDBusVirtualObject
{
public:
    QList<QList<QVariant>> calls;

    ~NotificationService() override { detach(); }
    bool attach(const QString& address)
    {
        m_bus = QDBusConnection::connectToBus(address, QStringLiteral("test-notifications"));
        return m_bus.isConnected()
            && m_bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), this)
            && m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    void detach()
    {
        if (!m_bus.isConnected())
            return;
        m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("test-notifications"));
        m_bus = QDBusConnection(QString());
    }
    // The desktop tells a click on notification `id` to every client.
    void click(uint id, const QString& action = QStringLiteral("default"))
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << action;
        m_bus.send(signal);
    }
    QStringList summaries() const
    {
        QStringList out;
        for (const auto& c : calls)
            out << c.value(3).toString();
        return out;
    }

    QString introspect(const QString&) const override
    {
        return QStringLiteral("<interface name=\"org.freedesktop.Notifications\">"
                              "<method name=\"Notify\"><arg type=\"s\" direction=\"in\"/>"
                              "<arg type=\"u\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
                              "<arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
                              "<arg type=\"as\" direction=\"in\"/><arg type=\"a{sv}\" direction=\"in\"/>"
                              "<arg type=\"i\" direction=\"in\"/><arg type=\"u\" direction=\"out\"/></method>"
                              "</interface>");
    }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("Notify") || message.signature() != QLatin1String("susssasa{sv}i"))
            return false;
        calls << message.arguments();
        connection.send(message.createReply(QVariant::fromValue(++m_lastId)));
        return true;
    }

private:
    QDBusConnection m_bus{QString()};
    uint m_lastId = 40;
};

QStringList g_lines;
void keepLine(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_lines << text;
}

} // namespace

class DesktopNotifierTest : public QObject
{
    Q_OBJECT

public:
    explicit DesktopNotifierTest(QString address) : m_address(std::move(address)) {}

private:
    QString m_address;
    NotificationService service;
    QTemporaryDir m_root;

private slots:
    void initTestCase()
    {
        QVERIFY2(!m_address.isEmpty(), "dbus-daemon did not start");
        QVERIFY(service.attach(m_address));
        paths::setRoot(m_root.path());
    }

    void notificationReachesTheService()
    {
        DesktopNotifier notifier;
        QSignalSpy shown(&notifier, &DesktopNotifier::shown);
        notifier.notify("Video downloaded", "Lesson <b>1</b> & more");
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).toUInt(), 41u);
        const QList<QVariant> args = service.calls.value(0);
        QCOMPARE(args.size(), 8);
        QCOMPARE(args[0].toString(), QStringLiteral("qor"));
        QCOMPARE(args[1].toUInt(), 0u);
        QCOMPARE(args[2].toString(), QStringLiteral("org.qor.Qor"));
        QCOMPARE(args[3].toString(), QStringLiteral("Video downloaded"));
        // The service may read the body as markup: the text stays text.
        QCOMPARE(args[4].toString(), QStringLiteral("Lesson &lt;b&gt;1&lt;/b&gt; &amp; more"));
        QCOMPARE(args[5].toStringList(), QStringList());
        QVariantMap hints;
        args[6].value<QDBusArgument>() >> hints;
        QCOMPARE(hints.value("desktop-entry").toString(), QStringLiteral("org.qor.Qor"));
        QCOMPARE(args[7].toInt(), -1);
    }

    // The root tells the end of a video download only while no window of
    // qor is active; the order of the calls on the bus shows which were sent.
    void downloadEndsAreToldInTheBackground()
    {
        service.calls.clear();
        auto* downloads = MyApp::instance()->provider<VideoDownloadProvider>();
        QCOMPARE(QGuiApplication::focusWindow(), nullptr);
        emit downloads->downloadEnded(true, "Laws <of> Motion");
        emit downloads->downloadEnded(false, " ");
        QTRY_COMPARE(service.summaries(), QStringList({"Video downloaded", "Video download failed"}));
        QCOMPARE(service.calls[0][4].toString(), QStringLiteral("“Laws &lt;of&gt; Motion” is ready in My Downloads."));
        QCOMPARE(service.calls[1][4].toString(), QStringLiteral("The lesson video could not be downloaded."));
        QCOMPARE(service.calls[0][5].toStringList(), QStringList({"default", "Open"}));

        auto window = std::make_unique<QWindow>();
        window->resize(100, 100);
        window->show();
        window->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), window.get());
        emit downloads->downloadEnded(true, "Optics"); // in front: the message bar tells it
        window.reset();                                // no window of qor has the focus any more
        QTRY_COMPARE(QGuiApplication::focusWindow(), nullptr);
        emit downloads->downloadEnded(false, "Optics");
        QTRY_COMPARE(service.calls.size(), 3);
        QCOMPARE(service.summaries().last(), QStringLiteral("Video download failed"));
    }

    // A click on the notification opens "My Downloads" for the signed-in
    // user, once; a click on another program's notification, a signed-out
    // user or a second click open nothing.
    void aClickOpensMyDownloads()
    {
        Session* session = MyApp::instance()->session();
        auto* downloads = MyApp::instance()->provider<VideoDownloadProvider>();
        QSignalSpy shown(MyApp::instance()->notifier(), &DesktopNotifier::shown);
        Navigator::instance()->attach(); // as the window does when it has loaded
        QSignalSpy opened(Navigator::instance(), &Navigator::navigate);
        session->setToken(QStringLiteral("token"));
        emit downloads->downloadEnded(true, "Optics");
        emit downloads->downloadEnded(true, "Waves");
        emit downloads->downloadEnded(false, "Heat");
        QTRY_COMPARE(shown.size(), 3);
        const uint optics = shown[0][0].toUInt(), waves = shown[1][0].toUInt(), heat = shown[2][0].toUInt();

        service.click(optics + 100); // another program's
        service.click(optics, QStringLiteral("other"));
        service.click(optics);
        QTRY_COMPARE(opened.size(), 1);
        QVERIFY2(opened.at(0).at(1).toString().endsWith(QStringLiteral("/MyDownloadIndex.qml")),
                 qPrintable(opened.at(0).at(1).toString()));
        service.click(optics); // told once
        session->setToken({});
        service.click(waves); // signed out since
        // The bus keeps the order of the service's signals: when a later
        // click has been followed, the ones before it have been read.
        bool marker = false;
        MyApp::instance()->notifier()->notify("marker", "", [&marker] { marker = true; });
        QTRY_COMPARE(shown.size(), 4);
        service.click(shown[3][0].toUInt());
        QTRY_VERIFY(marker);
        QCOMPARE(opened.size(), 1);
        session->setToken(QStringLiteral("token"));
        service.click(heat);
        QTRY_COMPARE(opened.size(), 2);
        session->setToken({});
    }

    // A submission the countdown sent: taken or refused, told with the
    // test's name (none in front; the finish dialog is there).
    void timedOutSubmissionsAreTold()
    {
        service.calls.clear();
        TestRun* run = MyApp::instance()->provider<TestProvider>()->run();
        emit run->timedOutSubmissionEnded(true, "Mole <Concept>", "Your test has been submitted successfully.");
        emit run->timedOutSubmissionEnded(false, "", "Test time is over");
        QTRY_COMPARE(service.summaries(), QStringList({"Test submitted", "Test not submitted"}));
        QCOMPARE(service.calls[0][4].toString(),
                 QStringLiteral("\u201CMole &lt;Concept&gt;\u201D: the time was up and your answers were sent."));
        QCOMPARE(service.calls[1][4].toString(), QStringLiteral("The test: Test time is over"));
    }

    void withoutTheServiceItIsLoggedOnce()
    {
        service.detach();
        DesktopNotifier notifier;
        QSignalSpy failed(&notifier, &DesktopNotifier::failed);
        g_lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepLine);
        notifier.notify("one", "");
        QTRY_COMPARE(failed.size(), 1);
        notifier.notify("two", "");
        QTRY_COMPARE(failed.size(), 2);
        qInstallMessageHandler(previous);
        QCOMPARE(g_lines.filter("desktop notifications are not available").size(), 1);
        QVERIFY(service.attach(m_address));
    }
};

int main(int argc, char** argv)
{
    PrivateSessionBus bus; // before anything opens the session bus
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("qor"));
    app.setDesktopFileName(QStringLiteral("org.qor.Qor"));
    DesktopNotifierTest test(bus.address);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_desktopnotifier.moc"
