/*
 * Reads typed values out of one JSON object and turns a missing required key or a wrong type into
 * a ParseError that names the key. The strict getters go through required() and then check the
 * type; the optional ones look the key up directly and treat absent and null alike. Nothing is
 * converted between types, so the text "5" is never taken for a number. A separate function writes
 * an object whose keys keep the order given.
 */
#include "models/jsonreader.h"

#include <QJsonDocument>
#include <cmath>

namespace json {

QJsonValue Reader::required(const QString& key) const
{
    const auto it = m_object.constFind(key);
    if (it == m_object.constEnd())
        throw ParseError(QStringLiteral("missing key \"%1\"").arg(key));
    return it.value();
}

// Always throws, which is why the getters can go on to convert the value right after the check
// without an else branch.
void Reader::wrongType(const QString& key, const char* expected) const
{
    throw ParseError(QStringLiteral("key \"%1\" is not %2").arg(key, QLatin1String(expected)));
}

QString Reader::string(const QString& key) const
{
    const QJsonValue v = required(key);
    if (!v.isString())
        wrongType(key, "a text");
    return v.toString();
}

std::optional<QString> Reader::optString(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        wrongType(key, "a text");
    return v.toString();
}

// An empty result from optInteger means absent or null, and the two need different messages.
// required() throws for the absent key; if it returns, the key is there but null and wrongType()
// throws. The dereference below is therefore reached only with a value.
qint64 Reader::integer(const QString& key) const
{
    const auto v = optInteger(key);
    if (!v) {
        required(key); // missing key
        wrongType(key, "an integer"); // present but null
    }
    return *v;
}

std::optional<qint64> Reader::optInteger(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    const double d = v.toDouble();
    if (!v.isDouble() || std::trunc(d) != d || std::abs(d) > 9007199254740992.0)
        wrongType(key, "an integer");
    return static_cast<qint64>(d);
}

double Reader::real(const QString& key) const
{
    const QJsonValue v = required(key);
    if (!v.isDouble())
        wrongType(key, "a number");
    return v.toDouble();
}

bool Reader::flag(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return false;
    if (!v.isBool())
        wrongType(key, "true or false");
    return v.toBool();
}

QJsonValue Reader::any(const QString& key) const
{
    return m_object.value(key);
}

QJsonObject Reader::object(const QString& key) const
{
    const QJsonValue v = required(key);
    if (!v.isObject())
        wrongType(key, "an object");
    return v.toObject();
}

// Absent and null both give an empty list, but a single element that is not an object fails the
// whole list rather than being skipped.
QList<QJsonObject> Reader::objects(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        wrongType(key, "a list");
    QList<QJsonObject> out;
    for (const QJsonValue& e : v.toArray()) {
        if (!e.isObject())
            wrongType(key, "a list of objects");
        out.append(e.toObject());
    }
    return out;
}

QString orderedObjectText(const QList<QPair<QString, QJsonValue>>& members)
{
    QString text = QStringLiteral("{");
    for (qsizetype i = 0; i < members.size(); ++i) {
        const auto& [key, value] = members.at(i);
        // Wrapping each value in a one-element array lets QJsonDocument escape it.
        QString encoded = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
        // Compact output has no spaces or line end around the array, so dropping the first and
        // last character removes just the brackets: [5] becomes 5. The key goes through the same
        // steps to get its quotes and escapes.
        encoded = encoded.mid(1, encoded.size() - 2);
        QString quotedKey = QString::fromUtf8(QJsonDocument(QJsonArray{key}).toJson(QJsonDocument::Compact));
        quotedKey = quotedKey.mid(1, quotedKey.size() - 2);
        if (i)
            text += QLatin1Char(',');
        text += quotedKey + QLatin1Char(':') + encoded;
    }
    return text + QLatin1Char('}');
}

} // namespace json
