// Finding an array's elements in a reply's text, and cutting what a reply
// repeats from the one before: what is cut must leave exactly what a full
// reading gives, and any text not built as expected is left to a full reading.
#include "core/jsonarraytext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// The keys from the root object down to the array, outermost first. Each call of locateArray here
// uses this path, so every fixture holds its array as "chat" inside "data".
const QByteArrayList kPath = {"data", "chat"};

// JSON with single quotes for double ones, for readable fixtures.
QByteArray j(const char* text)
{
    // Every single quote is turned, so a fixture can't hold an apostrophe. The rows with escaped
    // quotes spell out their bytes instead.
    return QByteArray(text).replace('\'', '"');
}

// An element is a pair of offsets into the array's text, the second one past its last byte. In
// {"data":{"chat":[1]}} the 1 stands at offset 17, so its pair is 17 and 18, and mid(17, 1) gives
// "1".
QByteArrayList elementTexts(const json::ArrayText& array)
{
    QByteArrayList out;
    for (const auto& [begin, end] : array.elements)
        out << array.text.mid(begin, end - begin);
    return out;
}

// Reads the array with Qt's own parser, as a reference independent of the code under test. A text
// that does not parse or lacks a key gives an empty list and no error, so check that the text
// parsed before trusting an empty result.
QVariantList chatOf(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object().value("data").toObject().value("chat").toArray().toVariantList();
}

} // namespace

class JsonArrayTextTest : public QObject
{
    Q_OBJECT
private slots:
    // Rows with found false leave the elements empty, and locate() does not look at them.
    void locate_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArrayList>("elements");
        // Elements are expected as they are written, quotes included, but without the white space
        // around them: the blanks on both sides of "a" are not part of it.
        QTest::newRow("values of each kind")
            << j("{'status':true,'data':{'chat':[1, 'a' ,{'b':[2,{}]},null,-2.5e3,[]]}}") << true
            << QByteArrayList{"1", j("'a'"), j("{'b':[2,{}]}"), "null", "-2.5e3", "[]"};
        // The first element is an escaped backslash and then the closing quote. A scan that took
        // those last two bytes for an escaped quote would run on into the second element. The
        // brackets inside the strings must not count as nesting either.
        QTest::newRow("brackets, quotes and escapes in strings")
            << QByteArray("{\"data\":{\"x\":\"]}\\\"\",\"chat\":[\"\\\\\",  \"\\\"]\\\\\\\"\" , \"[{\"]}}") << true
            << QByteArrayList{"\"\\\\\"", "\"\\\"]\\\\\\\"\"", "\"[{\""};
        // Only the 7 lies on the path: the 9 is under a "chat" at the root, the 8 under one a
        // level too deep.
        QTest::newRow("the same key off the path")
            << j("{'chat':[9],'data':{'y':{'chat':[8]},'chat':[7]}}") << true << QByteArrayList{"7"};
        QTest::newRow("empty, white space around")
            << QByteArray(" \n{ \"data\" : { \"chat\" : [ \t] } }\r\n") << true << QByteArrayList{};
        QTest::newRow("no such key") << j("{'data':{'chats':[1]}}") << false << QByteArrayList{};
        QTest::newRow("not an array") << j("{'data':{'chat':{'a':1}}}") << false << QByteArrayList{};
        // A key of the path that comes twice is ambiguous, so the text is refused and neither
        // array is picked. The next row asks the same of the inner key.
        QTest::newRow("data twice") << j("{'data':{'chat':[1]},'data':{'chat':[2]}}") << false << QByteArrayList{};
        QTest::newRow("chat twice") << j("{'data':{'chat':[1],'chat':[2]}}") << false << QByteArrayList{};
        QTest::newRow("open string") << j("{'data':{'chat':['abc]}}") << false << QByteArrayList{};
        // The text ends on the backslash, so there is no escaped byte after it to step over.
        QTest::newRow("escape at the end") << QByteArray("{\"data\":{\"chat\":[\"abc\\") << false << QByteArrayList{};
        QTest::newRow("text after the object") << j("{'data':{'chat':[1]}} x") << false << QByteArrayList{};
        QTest::newRow("a comma missing") << j("{'data':{'chat':[1 2]}}") << false << QByteArrayList{};
        QTest::newRow("a value missing") << j("{'data':{'chat':[1,]}}") << false << QByteArrayList{};
        QTest::newRow("cut short") << j("{'data':{'chat':[1,2") << false << QByteArrayList{};
        QTest::newRow("an array at the root") << j("[{'data':{'chat':[1]}}]") << false << QByteArrayList{};
        // The brackets balance and the text is well-formed JSON, so its depth of 600 nested arrays
        // is the only ground for refusing it.
        QTest::newRow("too deep") << j("{'data':{'chat':[") + QByteArray("[").repeated(600)
                + QByteArray("]").repeated(600)
                + "]}}" << false << QByteArrayList{};
    }
    void locate()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, found);
        QFETCH(QByteArrayList, elements);
        const auto array = json::locateArray(text, kPath);
        QCOMPARE(array.has_value(), found);
        if (array)
            QCOMPARE(elementTexts(*array), elements);
    }

    // "repeated" counts the elements at the start of next that are also the tail of previous;
    // "dropped" counts those of previous before that tail. From a, b, c to b, c, d that is 1
    // dropped and 2 repeated, together the 3 of previous. Where nothing repeats, dropped is not
    // compared.
    void cut_data()
    {
        QTest::addColumn<QByteArray>("previous");
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<int>("repeated");
        const QByteArray abc = j("{'status':true,'data':{'teacher_info':null,'chat':[{'m':'a'},{'m':'b'},{'m':'c'}]}}");
        QTest::newRow("one more, one gone")
            << abc << j("{'status':true,'data':{'teacher_info':null,'chat':[{'m':'b'},{'m':'c'},{'m':'d'}]}}") << 1
            << 2;
        // The members around the array differ, so it starts at another offset in each text and the
        // repeat can't be found by position.
        QTest::newRow("two more, two gone, envelope changed")
            << abc << j("{'status':true,'message':'ok','data':{'chat':[{'m':'c'},{'m':'d'},{'m':'e'}],'x':1}}") << 2
            << 1;
        QTest::newRow("one more, none gone")
            << abc << j("{'data':{'chat':[{'m':'a'},{'m':'b'},{'m':'c'},{'m':'d'}]}}") << 0 << 3;
        QTest::newRow("the same") << abc << abc << 0 << 3;
        // One, two or three "x" would each match the start of next. The longest is expected, so 3
        // repeat and none are dropped.
        QTest::newRow("the same messages twice: the longest repeat")
            << j("{'data':{'chat':['x','x','x']}}") << j("{'data':{'chat':['x','x','x','y']}}") << 0 << 3;
        QTest::newRow("a message changed") << abc << j("{'data':{'chat':[{'m':'b'},{'m':'C'},{'m':'d'}]}}") << 0 << 0;
        // The elements are the same, and only the blank after a comma differs. That is enough for
        // no match, because the repeat is compared as text, separators included.
        QTest::newRow("spaced otherwise") << abc << j("{'data':{'chat':[{'m':'b'}, {'m':'c'},{'m':'d'}]}}") << 0 << 0;
        QTest::newRow("fewer than the tail") << abc << j("{'data':{'chat':[{'m':'b'}]}}") << 0 << 0;
        QTest::newRow("nothing before") << j("{'data':{'chat':[]}}") << abc << 0 << 0;
        QTest::newRow("nothing now") << abc << j("{'data':{'chat':[]}}") << 0 << 0;
        // "1,2" is also how "1,23" begins, so equal bytes are not enough: a repeat must end where
        // an element ends.
        QTest::newRow("a longer number after")
            << j("{'data':{'chat':[1,2]}}") << j("{'data':{'chat':[1,23]}}") << 0 << 0;
    }
    // Reads next twice, once on its own as the reference and once against previous, and then
    // checks the cut text with Qt's parser.
    void cut()
    {
        QFETCH(QByteArray, previous);
        QFETCH(QByteArray, next);
        QFETCH(int, dropped);
        QFETCH(int, repeated);
        const auto before = json::locateArray(previous, kPath);
        const auto whole = json::locateArray(next, kPath);
        const auto now = json::locateArray(next, kPath, &*before);
        QVERIFY(before && whole && now);
        // Matched or walked, the elements are the same.
        QCOMPARE(now->elements, whole->elements);
        QCOMPARE(whole->repeated, 0);
        QCOMPARE(now->repeated, repeated);
        // With no repeat there is nothing to cut, and the checks below would have no tail to
        // compare.
        if (repeated == 0)
            return;
        QCOMPARE(now->dropped, dropped);
        // What is left reads as the whole text without the repeated elements,
        // and those are the previous text's tail.
        const QByteArray rest = json::withoutRepeated(*now);
        const QJsonDocument restDocument = QJsonDocument::fromJson(rest);
        QVERIFY2(restDocument.isObject(), rest.constData());
        QCOMPARE(chatOf(rest), chatOf(next).mid(repeated));
        // From a, b, c to b, c, d the first 2 of next must equal previous from index 1 on, which
        // is b, c.
        QCOMPARE(chatOf(next).mid(0, repeated), chatOf(previous).mid(dropped));
        // The array differs on purpose, so it is taken out of both sides and the rest is compared
        // in two steps: the root without "data", then "data" without "chat".
        QJsonObject restObject = restDocument.object(), nextObject = QJsonDocument::fromJson(next).object();
        QJsonObject restData = restObject.take("data").toObject(), nextData = nextObject.take("data").toObject();
        restData.remove("chat");
        nextData.remove("chat");
        QCOMPARE(restObject, nextObject);
        QCOMPARE(restData, nextData);
    }

    // A text that breaks after the repeat is refused as a walk refuses it.
    void brokenAfterTheRepeat()
    {
        // Each text below begins with the whole repeat 1,2 and breaks only after it: a comma with
        // no value, a missing comma, and a missing closing brace. A match must not excuse the rest
        // from being checked.
        const auto before = json::locateArray(j("{'data':{'chat':[1,2]}}"), kPath);
        QVERIFY(before);
        QVERIFY(!json::locateArray(j("{'data':{'chat':[1,2,]}}"), kPath, &*before));
        QVERIFY(!json::locateArray(j("{'data':{'chat':[1,2 3]}}"), kPath, &*before));
        QVERIFY(!json::locateArray(j("{'data':{'chat':[1,2]}"), kPath, &*before));
    }
};

QTEST_GUILESS_MAIN(JsonArrayTextTest)
#include "tst_jsonarraytext.moc"
