/*
 * Runs the text helpers and the typing filters against tables of input and expected output. A slot
 * ending in _data fills the rows, and Qt Test then calls the slot of the same name once per row,
 * where QFETCH reads the columns back by name and type. Renaming or retyping a column therefore
 * has to be done in both slots. The rows share no state, so their order does not matter.
 */
#include "kit/textutils.h"
#include "kit/validations.h"

#include <QtTest>

using namespace std::chrono;

class TextUtilsTest : public QObject
{
    Q_OBJECT
private slots:
    void formatDuration_data()
    {
        // The rows use LL literals because the type streamed in has to be the column's own; a
        // plain int would end the program with a type error.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0LL << "00:00";
        QTest::newRow("75 s") << 75LL << "01:15";
        // 3599 s is the last value without an hours field; the next row, one second later, is the
        // first with one.
        QTest::newRow("59:59") << 59LL * 60 + 59 << "59:59";
        QTest::newRow("one hour") << 3600LL << "01:00:00";
        QTest::newRow("3:05:09") << 3LL * 3600 + 5 * 60 + 9 << "03:05:09";
        // Hours are neither cut to two digits nor turned into days: 442804 s gives 123 hours and 4
        // seconds.
        QTest::newRow("hours above 99 in full") << 123LL * 3600 + 4 << "123:00:04";
    }
    void formatDuration()
    {
        // Each row is tried at both ends of its second: 75 s goes in as 75000 ms and as 75999 ms,
        // and both must give 01:15.
        QFETCH(qint64, seconds);
        QFETCH(QString, expected);
        QCOMPARE(textutils::formatDuration(duration_cast<milliseconds>(std::chrono::seconds(seconds))), expected);
        // Fractions of a second never round up.
        QCOMPARE(textutils::formatDuration(std::chrono::seconds(seconds) + milliseconds(999)), expected);
    }

    void capitalize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        // Everything after the first letter is lowered too, so existing capitals inside the text
        // are lost.
        QTest::newRow("alternating") << "hElLo wOrLd"
                                     << "Hello world";
        // Only the very first character counts: it is a blank here, so the "a" behind it stays
        // small.
        QTest::newRow("leading blank") << " abc"
                                       << " abc";
        QTest::newRow("one letter") << "q"
                                    << "Q";
        QTest::newRow("non-latin") << "éCOLE"
                                   << "École";
    }
    void capitalize()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(textutils::capitalize(text), expected);
    }

    void isEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << "" << true;
        // A null QString differs from an empty one by isNull(), yet both must count as empty. A
        // blank does not, as nothing is trimmed.
        QTest::newRow("null") << QString() << true;
        QTest::newRow("one blank") << " " << false;
        QTest::newRow("text") << "a" << false;
    }
    void isEmpty()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(textutils::isEmpty(text), expected);
    }

    void filters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The filters travel through the table as int and are cast back in filters().
        const int mobile = int(validations::Filter::mobilrNumberAllow);
        const int password = int(validations::Filter::dotSpecialSymbolsallow);
        QTest::newRow("digits pass") << mobile << "9876543210"
                                     << "9876543210";
        // The plus, the blanks and the hyphen go, but the leading 91 stays, leaving 12 digits: the
        // filter neither strips a prefix nor limits the length.
        QTest::newRow("pasted number with signs") << mobile << "+91 98-76 543210"
                                                  << "919876543210";
        QTest::newRow("letters and dots in a password") << password << "Pass word.1"
                                                        << "Pass word.1";
        QTest::newRow("symbols dropped from a password") << password << "p@ss#w0rd!"
                                                         << "pssw0rd";
        // The letter is removed, not replaced by a plain "a".
        QTest::newRow("non-latin dropped") << password << "päss"
                                           << "pss";
    }
    void filters()
    {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(validations::apply(validations::Filter(filter), typed), kept);
    }
};

QTEST_GUILESS_MAIN(TextUtilsTest)
#include "tst_textutils.moc"
