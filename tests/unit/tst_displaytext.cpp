// Text from the service as the screens get it: direction controls shown as
// escapes, long texts cut, and the roles of records that say otherwise
// (addresses kept as they are, markup escaped but whole).
#include "core/displaytext.h"
#include "core/record.h"
#include "kit/messagebar.h"
#include "kit/recordmodel.h"

#include <QtTest>

namespace {

struct Sample
{
    QString name;
    QString address;
    QString html;
    std::optional<QString> note;

    QVariantMap card() const { return {{"title", name}, {"lines", QVariantList{note.value_or(QString())}}}; }

    static const record::Description<Sample>& fields()
    {
        static const auto description = record::describe(
            record::field<&Sample::name>("name"), record::field<&Sample::address, record::raw>("address"),
            record::field<&Sample::html, record::markup>("html"), record::field<&Sample::note>("note"),
            record::role<&Sample::card>("card"));
        return description;
    }
};

const QString kOverride = QStringLiteral("\u202E");

} // namespace

class DisplayTextTest : public QObject
{
    Q_OBJECT

private slots:
    void shown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Newton's laws" << 100 << "Newton's laws";
        QTest::newRow("empty") << "" << 100 << "";
        QTest::newRow("override") << "abc\u202Etxt.exe" << 100 << "abc[U+202E]txt.exe";
        QTest::newRow("every control") << QString::fromUtf16(u"\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069")
                                       << 100
                                       << "[U+202A][U+202B][U+202C][U+202D][U+202E][U+2066][U+2067][U+2068][U+2069]";
        // Marks that only hint a direction are left alone: they cannot turn a line round.
        QTest::newRow("marks") << QString::fromUtf16(u"a\u200Eb\u200Fc") << 100
                               << QString::fromUtf16(u"a\u200Eb\u200Fc");
        QTest::newRow("neighbours") << QString::fromUtf16(u"\u2029\u202F\u2065\u206A") << 100
                                    << QString::fromUtf16(u"\u2029\u202F\u2065\u206A");
        QTest::newRow("right to left text") << QString::fromUtf16(u"\u0645\u0631\u062D\u0628\u0627") << 100
                                            << QString::fromUtf16(u"\u0645\u0631\u062D\u0628\u0627");
        QTest::newRow("at the limit") << "abcde" << 5 << "abcde";
        QTest::newRow("over the limit") << "abcdef" << 5 << "abcde\u2026";
        QTest::newRow("cut and escaped") << "a\u202Ebcdef" << 3 << "a[U+202E]b\u2026";
        // The cut never leaves half of a character outside the basic plane.
        QTest::newRow("surrogate pair") << QString::fromUtf16(u"ab\U0001F600cd") << 3 << "ab\u2026";
        QTest::newRow("no limit") << QString(20, 'x') << -1 << QString(20, 'x');
    }
    void shown()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QString, expected);
        QCOMPARE(displaytext::shown(text, max), expected);
    }

    void theDefaultLimitHoldsAMebibyte()
    {
        const QString huge(1 << 20, 'w');
        const QString out = displaytext::shown(huge);
        QCOMPARE(out.size(), displaytext::kMaxShown + 1);
        QVERIFY(out.endsWith(QChar(0x2026)));
    }

    // Roles are shown text unless their member says otherwise; what a record
    // works out for its screen (a map, a list) is shown text all through.
    void recordRoles()
    {
        const QString longName(displaytext::kMaxShown + 50, 'n');
        const Sample sample{longName + kOverride, "https://example.com/a" + kOverride,
                            "<b>" + kOverride + "</b>" + longName, "note" + kOverride};
        RecordModel<Sample> model;
        model.setRecords({sample});
        const QVariantMap row = model.get(0);
        QCOMPARE(row.value("name").toString().size(), displaytext::kMaxShown + 1);
        QVERIFY(!row.value("name").toString().contains(kOverride));
        QCOMPARE(row.value("address").toString(), sample.address);
        QCOMPARE(row.value("html").toString(), "<b>[U+202E]</b>" + longName);
        QCOMPARE(row.value("note").toString(), QStringLiteral("note[U+202E]"));
        const QVariantMap card = row.value("card").toMap();
        QCOMPARE(card.value("title").toString().size(), displaytext::kMaxShown + 1);
        QCOMPARE(card.value("lines").toList().value(0).toString(), QStringLiteral("note[U+202E]"));
        // The record itself keeps every character, and so does what goes to storage.
        QCOMPARE(model.records().first().name, sample.name);
        QCOMPARE(record::orNull(sample.note).toString(), *sample.note);
        QCOMPARE(record::toJson(sample).value("name").toString(), sample.name);
    }

    void messageBarShowsWithoutObeying()
    {
        MessageBar bar(1);
        bar.show("Sent " + kOverride + QString(5000, 'x'), 2, SnackbarType::error, {});
        QVERIFY(bar.text().startsWith("Sent [U+202E]x"));
        // Cut at the limit, which the escape's own letters do not count against.
        QVERIFY(bar.text().endsWith(QChar(0x2026)));
        QCOMPARE(bar.text().size(), MessageBar::kMaxText + 7 + 1);
    }
};

QTEST_GUILESS_MAIN(DisplayTextTest)
#include "tst_displaytext.moc"
