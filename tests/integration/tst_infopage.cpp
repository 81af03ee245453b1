// The information page shows the service's HTML and goes nowhere that HTML
// asks: a meta refresh and a form post are refused, and nothing reaches the
// address they name. Runs in a real window under Xvfb (the web view).
#include "authtesting.h"
#include "kit/navigator.h"
#include "root/appentry.h"
#include "support/windowdriver.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Counts every connection made to it: the address the page must never reach.
class Trap : public QTcpServer
{
public:
    Trap()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                ++connections;
                socket->disconnectFromHost();
            }
        });
    }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
    int connections = 0;
};

QByteArray infoReply(const Trap& trap)
{
    // A refresh that fires at once, and a form whose submit button covers the
    // whole view, so any click posts it.
    const QString html = QStringLiteral("<meta http-equiv=\"refresh\" content=\"0;url=%1\">"
                                        "<form method=\"post\" action=\"%2\"><input name=\"a\" value=\"b\">"
                                        "<button type=\"submit\" style=\"position:fixed;left:0;top:0;width:100%;"
                                        "height:100%\">Send</button></form>")
                             .arg(trap.url("/moved"), trap.url("/posted"));
    return QJsonDocument(QJsonObject{{"status", true}, {"data", QJsonObject{{"description", html}}}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

class InfoPageTest : public QObject
{
    Q_OBJECT

    Trap trap;
    authtesting::CannedServer service{200, infoReply(trap)};
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    WindowDriver w;

private slots:
    // Every step runs without a script error.
    void cleanup() { w.verifyNoScriptErrors(); }

    void initTestCase()
    {
        QCOMPARE(appMain(&engine, {"--profile", profile.path(), "--base-url", service.baseUrl(), "--client-key", "k"}),
                 0);
        QVERIFY(w.attach(engine));
    }

    void theServiceHtmlNavigatesNowhere()
    {
        Navigator::instance()->push("TCandPolicy", {{"policyType", 0}, {"title", "Terms & Conditions"}});
        QQuickItem* view = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(view = w.onPage("pageView"), 15000);

        // Every main-frame request the view makes, as the page's own handler
        // left it (that handler runs first).
        QQmlComponent watch(&engine);
        watch.setData("import QtQuick\nQtObject {\n"
                      "  property var view\n  property var seen: []\n  property int accepted: 0\n"
                      "  property Connections c: Connections { target: view\n"
                      "    function onNavigationRequested(request) {\n"
                      "      seen = seen.concat([request.url.toString()])\n"
                      "      if (request.action === 0 && !request.url.toString().startsWith('data:')) accepted++\n"
                      "    }\n  }\n}\n",
                      QUrl());
        std::unique_ptr<QObject> spy(watch.createWithInitialProperties({{"view", QVariant::fromValue(view)}}));
        QVERIFY2(spy, qPrintable(watch.errorString()));
        const auto seen = [&] { return spy->property("seen").toStringList(); };

        // The refresh is asked for as soon as the page text is shown. The view
        // is found once the text is there, so its first refresh may have gone
        // by before the watch was attached: the page loads its text again, as
        // a pull does, and the watch sees that refresh.
        QVERIFY(QMetaObject::invokeMethod(w.current(), "load"));
        QTRY_VERIFY_WITH_TIMEOUT(seen().contains(trap.url("/moved")), 20000);
        QTRY_VERIFY(!view->property("loading").toBool());
        const QString shown = view->property("url").toString();

        // The form is posted by a click anywhere in the view.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (!seen().contains(trap.url("/posted")))
                    w.click(view);
                return seen().contains(trap.url("/posted"));
            }(),
            20000);
        QTRY_VERIFY(!view->property("loading").toBool());

        QCOMPARE(spy->property("accepted").toInt(), 0);
        QCOMPARE(view->property("url").toString(), shown);
        QCOMPARE(trap.connections, 0);
        QCOMPARE(w.onPage("pageView"), view);
    }

    // A page the service refused shows the error display, which pulled down
    // loads the page again.
    void theErrorDisplayReloadsWhenPulled()
    {
        service.setBody(R"({"status": false, "message": "The page is being written."})");
        Navigator::instance()->push("TCandPolicy", {{"policyType", 1}, {"title", "Privacy Policy"}});
        QQuickItem* error = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((error = w.onPage("pageError")) && w.page() == "tcAndPolicy", 15000);
        QCOMPARE(itemtree::firstNamed(error, "errorMessage")->property("text").toString(),
                 QStringLiteral("The page is being written."));
        QVERIFY(!w.onPage("pageView"));

        service.setBody(R"({"status": true, "data": {"description": "<p>Kept private.</p>"}})");
        w.pull(w.onPage("pageErrorPane"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("pageView"), 15000);
        QVERIFY(!w.onPage("pageError"));
    }
};

int main(int argc, char** argv)
{
    // As the program does: the web view shares the scene's OpenGL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    InfoPageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_infopage.moc"
