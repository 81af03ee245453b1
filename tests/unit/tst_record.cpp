// The record description itself, on a record that has a member of every kind:
// what a read refuses, what stays absent, what a write gives back and what QML
// sees of it.
#include "core/record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// The smallest record there is, with one required whole number. Probe holds it as a plain member,
// as an optional and in lists, so reading or writing a Probe has to go through a second
// description as well as its own.
struct Item
{
    qint64 n = 0;

    static const record::Description<Item>& fields()
    {
        // Being a function-local static, the description is built on the first call and lives
        // until the program ends, so the reference handed out stays valid.
        static const record::Description<Item> description{record::field<&Item::n>("n")};
        return description;
    }
    friend bool operator==(const Item&, const Item&) = default;
};

// Pairs each kind of member with its optional form, because the two differ in what they refuse:
// "whole" must be there, while "opt_whole" may be absent or null but still has to be a whole
// number when it is present. The tests below address the members by their JSON keys when reading
// and by their role names when checking what QML sees.
struct Probe
{
    QString text;
    std::optional<QString> optText;
    qint64 whole = 0;
    std::optional<qint64> optWhole;
    double real = 0;
    std::optional<double> optReal;
    bool boolean = false;
    bool flag = false;
    QDateTime when;
    std::optional<QDateTime> optWhen;
    Item item;
    std::optional<Item> optItem;
    QList<Item> items;
    QList<Item> requiredItems;
    std::optional<QList<Item>> optItems;
    // A default QJsonValue is null, not undefined. The undefined value that
    // absentMembersStayAbsent finds here therefore has to come from the read itself, not from this
    // declaration.
    QJsonValue raw;
    QJsonValue rawOrNull;
    qint64 hidden = 0;
    // Listed as a role without a JSON key, so neither sample text mentions it and qmlValues sets
    // it by hand. It still takes part in the comparison below.
    bool inMemory = false;

    // A role may also be a const method, worked out when the value is asked for. With the 120 of
    // kFull it gives true, since 120 > 100.
    bool wholeIsBig() const { return whole > 100; }

    static const record::Description<Probe>& fields()
    {
        // The order here is the order of the written JSON and of the roles. A member added or
        // moved has to be matched in kFull, in the expected text of "the least" and in the role
        // list of qmlValues, or those comparisons fail.
        static const record::Description<Probe> description{
            record::field<&Probe::text>("text"),
            record::field<&Probe::optText>("opt_text"),
            record::field<&Probe::whole>("whole"),
            record::field<&Probe::optWhole>("opt_whole"),
            record::field<&Probe::real>("real"),
            record::field<&Probe::optReal>("opt_real"),
            record::field<&Probe::boolean>("boolean"),
            record::field<&Probe::flag, record::absentIsFalse>("flag"),
            record::field<&Probe::when>("when"),
            record::field<&Probe::optWhen>("opt_when"),
            record::field<&Probe::item>("item"),
            record::field<&Probe::optItem>("opt_item"),
            record::field<&Probe::items>("items"),
            record::field<&Probe::requiredItems, record::mustBePresent>("required_items"),
            record::field<&Probe::optItems>("opt_items"),
            record::field<&Probe::raw>("raw"),
            record::field<&Probe::rawOrNull, record::writtenAsNull>("raw_or_null"),
            record::field<&Probe::hidden, record::noRole>("hidden"),
            record::role<&Probe::inMemory>("inMemory"),
            record::role<&Probe::wholeIsBig>("wholeIsBig"),
        };
        return description;
    }
    // Compares all members, including the two QML does not get from the same place as the rest,
    // "hidden" and "inMemory". roundTrips relies on this to notice a member that is lost on the
    // way.
    friend bool operator==(const Probe&, const Probe&) = default;
};

// Every member present, in the description's order, as the writer writes it.
const QByteArray kFull
    = R"({"text":"t","opt_text":"o","whole":120,"opt_whole":-3,"real":2.5,"opt_real":1,"boolean":true,)"
      R"("flag":true,"when":"2024-03-01T05:30:00Z","opt_when":"2024-03-01T11:00:00+05:30","item":{"n":1},)"
      R"("opt_item":{"n":2},"items":[{"n":3},{"n":4}],"required_items":[],"opt_items":[{"n":5}],)"
      R"("raw":{"any":[1,"x"]},"raw_or_null":"kept","hidden":9})";

// Only what must be there.
const QByteArray kLeast = R"({"text":"t","whole":1,"real":0.5,"boolean":false,"when":"2024-03-01T05:30:00Z",)"
                          R"("item":{"n":1},"required_items":[],"hidden":0})";

// Text that is not valid JSON, or not an object at the top, gives an empty object here and no
// error. A slip in a sample would therefore show up as missing members. QJsonObject also sorts its
// keys, so the order of the text is gone after this call.
QJsonObject object(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

class RecordTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row names one key of kFull and what to put in its place, so the outcome hangs on that
    // one member. The optional rows come in two sorts: null or absent must be accepted, a value of
    // the wrong type must be refused and not taken as absent.
    void reads_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value"); // JSON, or "<absent>"
        QTest::addColumn<bool>("readable");
        // Text.
        QTest::newRow("text missing") << "text" << QByteArray("<absent>") << false;
        QTest::newRow("text null") << "text" << QByteArray("null") << false;
        QTest::newRow("text as number") << "text" << QByteArray("1") << false;
        QTest::newRow("optional text absent") << "opt_text" << QByteArray("<absent>") << true;
        QTest::newRow("optional text null") << "opt_text" << QByteArray("null") << true;
        QTest::newRow("optional text as number") << "opt_text" << QByteArray("1") << false;
        // Whole numbers.
        QTest::newRow("whole missing") << "whole" << QByteArray("<absent>") << false;
        QTest::newRow("whole null") << "whole" << QByteArray("null") << false;
        QTest::newRow("whole with a fraction") << "whole" << QByteArray("1.5") << false;
        QTest::newRow("whole as text") << "whole" << QByteArray("\"1\"") << false;
        // This is 2^63, one more than a qint64 can hold, so it can only arrive as a double. The
        // next row is 2^63 - 1, the largest value that fits, and must still be read; together they
        // pin the limit to the exact number.
        QTest::newRow("whole beyond 64 bits") << "whole" << QByteArray("9223372036854775808") << false;
        QTest::newRow("whole at the top of 64 bits") << "whole" << QByteArray("9223372036854775807") << true;
        QTest::newRow("optional whole with a fraction") << "opt_whole" << QByteArray("0.5") << false;
        QTest::newRow("optional whole null") << "opt_whole" << QByteArray("null") << true;
        // Reals.
        QTest::newRow("real missing") << "real" << QByteArray("<absent>") << false;
        // JSON has one number type, so a real that happens to be whole comes as 2 and must be
        // accepted. The reverse does not hold: 1.5 for a whole number is refused above.
        QTest::newRow("real as whole number") << "real" << QByteArray("2") << true;
        QTest::newRow("real as text") << "real" << QByteArray("\"2.5\"") << false;
        QTest::newRow("optional real as flag") << "opt_real" << QByteArray("true") << false;
        // Flags.
        QTest::newRow("boolean missing") << "boolean" << QByteArray("<absent>") << false;
        QTest::newRow("boolean null") << "boolean" << QByteArray("null") << false;
        QTest::newRow("boolean as number") << "boolean" << QByteArray("1") << false;
        // The absentIsFalse option makes "flag" lenient about absent and null, which "boolean"
        // refuses. It does not loosen the type: the text "true" is still an error two rows down.
        QTest::newRow("flag absent") << "flag" << QByteArray("<absent>") << true;
        QTest::newRow("flag null") << "flag" << QByteArray("null") << true;
        QTest::newRow("flag as text") << "flag" << QByteArray("\"true\"") << false;
        // Date-times.
        QTest::newRow("date-time missing") << "when" << QByteArray("<absent>") << false;
        QTest::newRow("date-time null") << "when" << QByteArray("null") << false;
        QTest::newRow("date-time as display text") << "when" << QByteArray("\"01 Mar 2024\"") << false;
        QTest::newRow("date-time as number") << "when" << QByteArray("1709269200") << false;
        // February 2024 ends on the 29th, so this text has the right shape but names no day.
        // Although the member is optional, a date that cannot be read is an error and not an
        // absent value.
        QTest::newRow("optional date-time impossible day") << "opt_when" << QByteArray("\"2024-02-30\"") << false;
        QTest::newRow("optional date-time null") << "opt_when" << QByteArray("null") << true;
        // Nested records.
        QTest::newRow("record missing") << "item" << QByteArray("<absent>") << false;
        QTest::newRow("record as list") << "item" << QByteArray("[]") << false;
        // The error comes from inside the nested record: the object itself is fine, but its "n" is
        // text.
        QTest::newRow("record with a wrong member") << "item" << QByteArray("{\"n\":\"1\"}") << false;
        QTest::newRow("optional record null") << "opt_item" << QByteArray("null") << true;
        QTest::newRow("optional record as text") << "opt_item" << QByteArray("\"x\"") << false;
        // Lists.
        QTest::newRow("list absent") << "items" << QByteArray("<absent>") << true;
        // A plain list treats absent and null as empty. The mustBePresent option takes that
        // leniency away, as the two "required list" rows show.
        QTest::newRow("list null") << "items" << QByteArray("null") << true;
        QTest::newRow("list as object") << "items" << QByteArray("{}") << false;
        QTest::newRow("list of numbers") << "items" << QByteArray("[1]") << false;
        // The first element is good and the second is not. One bad element refuses the whole list;
        // it is not skipped.
        QTest::newRow("list with a wrong member") << "items" << QByteArray("[{\"n\":1},{\"n\":null}]") << false;
        QTest::newRow("required list absent") << "required_items" << QByteArray("<absent>") << false;
        QTest::newRow("required list null") << "required_items" << QByteArray("null") << false;
        QTest::newRow("optional list null") << "opt_items" << QByteArray("null") << true;
        QTest::newRow("optional list as text") << "opt_items" << QByteArray("\"x\"") << false;
        // Raw JSON takes anything.
        QTest::newRow("raw as list") << "raw" << QByteArray("[1]") << true;
        QTest::newRow("raw null") << "raw" << QByteArray("null") << true;
        // A member QML does not see is read all the same.
        QTest::newRow("hidden as text") << "hidden" << QByteArray("\"9\"") << false;
    }
    void reads()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, readable);
        // Starts from the complete object, so nothing but the changed member can cause a refusal.
        QJsonObject o = object(kFull);
        // JSON text cannot express a missing member, so a marker stands for it and the key is
        // removed. Any other value is wrapped in brackets before parsing and taken out again,
        // because a QJsonDocument needs an array or object at the top and would reject a bare 1 or
        // null.
        if (value == "<absent>")
            o.remove(key);
        else
            o.insert(key, QJsonDocument::fromJson("[" + value + "]").array().at(0));
        bool read = true;
        // Only ParseError counts as a refusal. Another exception type would escape and fail the
        // test instead of passing for the expected "not readable".
        try {
            record::fromJson<Probe>(o);
        } catch (const json::ParseError&) {
            read = false;
        }
        QCOMPARE(read, readable);
    }

    void absentMembersStayAbsent()
    {
        // The read itself is part of the test: kLeast leaves out whatever may be left out, so an
        // exception here means a member has become required.
        const Probe p = record::fromJson<Probe>(object(kLeast));
        QVERIFY(!p.optText && !p.optWhole && !p.optReal && !p.optWhen && !p.optItem && !p.optItems);
        QVERIFY(!p.flag);
        QVERIFY(p.items.isEmpty());
        // Undefined is how Qt marks a key that is not there, as distinct from a null that was
        // sent. The writer needs the difference: it leaves "raw" out when undefined and writes
        // "raw_or_null" as null.
        QVERIFY(p.raw.isUndefined() && p.rawOrNull.isUndefined());
    }

    void roundTrips_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written");
        // The same text stands in both columns, so the writer must give back the exact bytes. That
        // covers details a comparison of values would miss, such as the +05:30 offset of
        // "opt_when" and "opt_real" written as 1 and not 1.0.
        QTest::newRow("every member") << kFull << kFull;
        // Absent optional members are written as null, lists as empty lists, raw
        // JSON is left out unless it is to be written as null.
        QTest::newRow("the least") << kLeast
                                   << QByteArray(R"({"text":"t","opt_text":null,"whole":1,"opt_whole":null,)"
                                                 R"("real":0.5,"opt_real":null,"boolean":false,"flag":false,)"
                                                 R"("when":"2024-03-01T05:30:00Z","opt_when":null,"item":{"n":1},)"
                                                 R"("opt_item":null,"items":[],"required_items":[],"opt_items":null,)"
                                                 R"("raw_or_null":null,"hidden":0})");
    }
    void roundTrips()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, written);
        const Probe p = record::fromJson<Probe>(object(text));
        // Compares text, not objects, because this is where the order of the members can be
        // checked; two QJsonObjects are equal whatever order they were written in.
        QCOMPARE(record::toJsonText(p).toUtf8(), written);
        const Probe again = record::fromJson<Probe>(object(record::toJsonText(p).toUtf8()));
        // In the "least" row rawOrNull goes out as null and comes back as null where it had been
        // undefined, so the two records cannot be equal and only this member is checked. With
        // kFull it holds "kept" and the whole record must match.
        if (p.rawOrNull.isUndefined()) // written as null, read back as null
            QVERIFY(again.rawOrNull.isNull());
        else
            QCOMPARE(again, p);
        // The object form and the text form are two ways out of the same description and must
        // agree, so a change to one has to be made to the other.
        QCOMPARE(record::toJson(p), object(written));
    }

    void qmlValues()
    {
        // Roles carry the C++ member names, not the JSON keys: "opt_text" becomes optText.
        // "hidden" is missing because of noRole, and the two entries without a JSON key come last,
        // as they do in the description.
        const QStringList roles{"text",     "optText", "whole",     "optWhole", "real",      "optReal", "boolean",
                                "flag",     "when",    "optWhen",   "item",     "optItem",   "items",   "requiredItems",
                                "optItems", "raw",     "rawOrNull", "inMemory", "wholeIsBig"};
        QStringList names;
        for (const record::Field<Probe>* f : record::roles<Probe>())
            names << QString::fromLatin1(f->role);
        QCOMPARE(names, roles);

        Probe full = record::fromJson<Probe>(object(kFull));
        // Set after the read, since no JSON key fills it.
        full.inMemory = true;
        const QVariantMap values = record::toVariant(full);
        QCOMPARE(values.value("whole"), QVariant(qint64(120)));
        QCOMPARE(values.value("wholeIsBig"), QVariant(true));
        QCOMPARE(values.value("inMemory"), QVariant(true));
        // A nested record reaches QML as a map keyed by its own roles, and a list of records as a
        // list of such maps, hence the toMap() and toList() steps here and below.
        QCOMPARE(values.value("optItem").toMap().value("n"), QVariant(qint64(2)));
        QCOMPARE(values.value("items").toList().size(), 2);
        QCOMPARE(values.value("items").toList().at(1).toMap().value("n"), QVariant(qint64(4)));
        // The sample says 11:00 at +05:30, which is 05:30 UTC. QDateTime compares moments in time,
        // so the two are equal although they are written with different offsets.
        QCOMPARE(values.value("optWhen").toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(5, 30), Qt::UTC));
        QVERIFY(!values.contains("hidden"));

        // Absent members are undefined in QML; an absent list is an empty one.
        const QVariantMap least = record::toVariant(record::fromJson<Probe>(object(kLeast)));
        // An invalid QVariant is what QML sees as undefined, so validity is the thing to check
        // here, not a null or an empty text.
        QVERIFY(!least.value("optText").isValid());
        QVERIFY(!least.value("optItem").isValid());
        QCOMPARE(least.value("optItems"), QVariant(QVariantList()));
        QVERIFY(!record::orNull(std::optional<qint64>()).isValid());
        QCOMPARE(record::orNull(std::optional<qint64>(7)), QVariant(qint64(7)));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The .moc file has to be included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(RecordTest)
#include "tst_record.moc"
