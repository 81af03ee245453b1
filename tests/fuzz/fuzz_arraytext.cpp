// Fuzzes the reading of a reply that repeats an array of the one before it.
// The input is two texts, the one on screen and the next, split at the first
// NUL. Whenever the first is a valid reply whose array is found, the next one
// located against it must have the elements a plain walk finds, and reading it
// without what it repeats must give what reading it whole gives: the same
// validity, the same envelope, the array's other elements, and the repeated
// ones equal to the first's tail.
#include "core/jsonarraytext.h"
#include "roundtrip.h"

#include <cstdint>

namespace {

const QByteArrayList kPath = {"data", "chat"};

void require(bool condition, const char* what, const QString& one = {}, const QString& other = {})
{
    if (!condition)
        fuzz::fail(what, one, other);
}

QJsonArray arrayOf(const QJsonDocument& document)
{
    return document.object().value("data").toObject().value("chat").toArray();
}

QJsonArray slice(const QJsonArray& array, qsizetype from, qsizetype count = -1)
{
    QJsonArray out;
    for (qsizetype i = from; i < array.size() && (count < 0 || i < from + count); ++i)
        out.append(array.at(i));
    return out;
}

QString compact(const QJsonDocument& document)
{
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    if (split < 0)
        return 0;
    const QByteArray shownText = input.left(split);
    const QByteArray nextText = input.mid(split + 1);

    QJsonParseError error;
    const QJsonDocument shown = QJsonDocument::fromJson(shownText, &error);
    const auto shownArray = json::locateArray(shownText, kPath);
    const auto nextArray = json::locateArray(nextText, kPath);
    if (shownArray) {
        // In a valid text, the elements found are the parser's, one for one.
        if (error.error == QJsonParseError::NoError) {
            const QJsonArray elements = arrayOf(shown);
            require(elements.size() == shownArray->elements.size(), "element count", compact(shown));
            for (qsizetype i = 0; i < elements.size(); ++i) {
                const auto [begin, end] = shownArray->elements.at(i);
                const QJsonDocument one = QJsonDocument::fromJson("[" + shownText.mid(begin, end - begin) + "]");
                require(one.array().size() == 1 && one.array().at(0) == elements.at(i), "element bytes",
                        QString::fromUtf8(shownText.mid(begin, end - begin)));
            }
        }
    }
    if (!shownArray || error.error != QJsonParseError::NoError)
        return 0;

    // Located against the first, the next text has the elements a walk finds,
    // or is refused as a walk refuses it.
    const auto matched = json::locateArray(nextText, kPath, &*shownArray);
    require(matched.has_value() == nextArray.has_value(), "found as a walk finds it", QString::fromUtf8(nextText));
    if (!matched)
        return 0;
    require(matched->elements == nextArray->elements, "the elements a walk finds", QString::fromUtf8(nextText));
    if (matched->repeated == 0)
        return 0;
    const QByteArray restText = json::withoutRepeated(*matched);
    const QJsonDocument whole = QJsonDocument::fromJson(nextText);
    QJsonParseError restError;
    const QJsonDocument rest = QJsonDocument::fromJson(restText, &restError);
    require((restError.error == QJsonParseError::NoError) == !whole.isNull(), "the same validity",
            QString::fromUtf8(nextText), QString::fromUtf8(restText));
    if (whole.isNull())
        return 0;
    const QJsonArray all = arrayOf(whole);
    require(arrayOf(rest) == slice(all, matched->repeated), "the new elements", compact(whole), compact(rest));
    require(slice(all, 0, matched->repeated) == slice(arrayOf(shown), matched->dropped), "the repeated elements",
            compact(shown), compact(whole));
    // Everything but the array is the reply's own.
    QJsonObject wholeData = whole.object().value("data").toObject();
    QJsonObject restData = rest.object().value("data").toObject();
    wholeData.remove("chat");
    restData.remove("chat");
    QJsonObject wholeRoot = whole.object(), restRoot = rest.object();
    wholeRoot.remove("data");
    restRoot.remove("data");
    require(wholeData == restData && wholeRoot == restRoot, "the envelope", compact(whole), compact(rest));
    return 0;
}
