// Keeping the display awake: the inhibit is asked for while active and handed
// back when inactive or destroyed, also when the answer comes late; without a
// screen saver on the bus nothing breaks. Against a real session bus of the
// test's own.
#include "platform/displayawake.h"
#include "support/screensaver.h"

#include <QCoreApplication>
#include <QtTest>

#include <memory>

class DisplayAwakeTest : public QObject
{
    Q_OBJECT

public:
    explicit DisplayAwakeTest(QString address) : m_address(std::move(address)) {}

private:
    QString m_address;
    ScreenSaver saver;

private slots:
    void initTestCase()
    {
        QVERIFY2(!m_address.isEmpty(), "dbus-daemon did not start");
        QVERIFY(saver.attach(m_address));
    }

    void heldWhileActive()
    {
        DisplayAwake awake(QStringLiteral("Playing a video lesson"));
        awake.setActive(true);
        QTRY_VERIFY(awake.holding());
        QCOMPARE(saver.held.size(), 1);
        QCOMPARE(saver.inhibitCalls.last(), QCoreApplication::applicationName() + "|Playing a video lesson");
        awake.setActive(true); // already held: no second inhibit
        awake.setActive(false);
        QVERIFY(!awake.holding());
        QTRY_VERIFY(saver.held.isEmpty());
        QCOMPARE(saver.inhibitCalls.size(), 1);
        awake.setActive(true); // played again after a pause
        QTRY_COMPARE(saver.held.size(), 1);
    }

    // Whatever way it ends, nothing stays held: stopped before the screen
    // saver answered, or destroyed while holding or while asking.
    void nothingStaysHeld_data()
    {
        QTest::addColumn<int>("ending");
        QTest::newRow("stopped before the answer") << 0;
        QTest::newRow("destroyed while holding") << 1;
        QTest::newRow("destroyed before the answer") << 2;
    }
    void nothingStaysHeld()
    {
        QFETCH(int, ending);
        saver.held.clear();
        const int calls = saver.inhibitCalls.size();
        auto awake = std::make_unique<DisplayAwake>(QStringLiteral("lesson"));
        awake->setActive(true);
        if (ending == 0)
            awake->setActive(false);
        else if (ending == 1)
            QTRY_VERIFY(awake->holding());
        if (ending != 0)
            awake.reset();
        // The inhibit arrives in every case; what it granted is handed back.
        QTRY_COMPARE(saver.inhibitCalls.size(), calls + 1);
        QTRY_VERIFY(saver.held.isEmpty());
        if (awake)
            QVERIFY(!awake->holding());
    }

    void withoutAScreenSaverNothingBreaks()
    {
        saver.detach();
        QStringList lines;
        static QStringList* sink = nullptr;
        sink = &lines;
        const QtMessageHandler previous
            = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { sink->append(m); });
        DisplayAwake awake(QStringLiteral("lesson"));
        awake.setActive(true);
        QTRY_VERIFY(lines.filter("no screen saver to hold off").size() == 1);
        qInstallMessageHandler(previous);
        QVERIFY(!awake.holding());
        awake.setActive(false);
        QVERIFY(saver.attach(m_address));
    }
};

int main(int argc, char** argv)
{
    PrivateSessionBus bus; // before anything opens the session bus
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("qor"));
    DisplayAwakeTest test(bus.address);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_displayawake.moc"
