#include "../../runner/arguments.h"

#include <QtTest>

class ArgumentsTest : public QObject
{
    Q_OBJECT
private slots:
    void programPathDroppedOthersKeptInOrder()
    {
        QByteArray a0("/opt/qor/qor"), a1("--route"), a2("with space"), a3("ünï"), a4(""), a5("bad\xff\xfe");
        char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data()};
        const QStringList args = moduleArguments(6, argv);
        // A byte sequence that is not UTF-8 arrives as an empty text, in its place.
        QCOMPARE(args, QStringList({"--route", "with space", "ünï", "", ""}));
        QCOMPARE(moduleArguments(1, argv), QStringList());
    }
};

QTEST_GUILESS_MAIN(ArgumentsTest)
#include "tst_arguments.moc"
