/*
 * Runs start-up steps through startupguard::run(), made-up ones first and then the real engines,
 * and compares the number it gives back.
 */
#include "core/startupguard.h"

#include <QtTest>

class StartupGuardTest : public QObject
{
    Q_OBJECT
private slots:
    void firstFailureSkipsTheRest()
    {
        QStringList ran;
        // The steps hold ran by reference, so it is declared before them.
        const QList<startupguard::Step> steps = {
            {"one",
             [&]() -> std::optional<QString> {
                 ran << "one";
                 return std::nullopt;
             }},
            {"two",
             [&]() -> std::optional<QString> {
                 ran << "two";
                 // An exception must count as a failed step and not escape from run().
                 throw std::runtime_error("boom");
             }},
            {"three",
             [&]() -> std::optional<QString> {
                 ran << "three";
                 return std::nullopt;
             }},
        };
        // "two" fails at index 1, and that index is the result.
        QCOMPARE(startupguard::run(steps), 1);
        QCOMPARE(ran, QStringList({"one", "two"}));
    }

    void realEnginesComeUp()
    {
        // The SQL driver must load here; the media engine is present on every
        // machine that runs the tests too.
        QCOMPARE(startupguard::run(startupguard::engineSteps()), 2);
    }
};

QTEST_MAIN(StartupGuardTest)
#include "tst_startupguard.moc"
