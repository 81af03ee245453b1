/*
 * Turns JSON text into typed values and back. Text is parsed into a value, and the reader's
 * methods each look up one key of an object, throwing ParseError with the key's name when the
 * value does not fit. The optional forms treat a missing key and null alike as no value, but still
 * throw on a wrong type. Writing works on text: values are encoded one by one and joined into
 * members and lists.
 */
#include "core/jsonreader.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace json {

QJsonValue Reader::required(const QString& key) const
{
    // Looking the key up by iterator tells a missing key from one that holds null: null is
    // returned, and the caller's type check then refuses it.
    const auto it = m_object.constFind(key);
    if (it == m_object.constEnd())
        throw ParseError(QStringLiteral("missing key \"%1\"").arg(key));
    return it.value();
}

// Never returns, so callers may read the value right after the check without an else.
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

qint64 Reader::integer(const QString& key) const
{
    const auto v = optInteger(key);
    // An empty result means missing or null. required() throws for the first, so wrongType() is
    // reached only for null and the dereference below always has a value.
    if (!v) {
        required(key);                // missing key
        wrongType(key, "an integer"); // present but null
    }
    return *v;
}

std::optional<qint64> Reader::optInteger(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    // toInteger() falls back to its argument for fractions and values outside
    // 64 bits, so two different fallbacks tell a whole number from anything else.
    const qint64 value = v.toInteger(0);
    // 2.5 gives 0 and then 1, so it is refused; 7 gives 7 both times.
    if (!v.isDouble() || value != v.toInteger(1))
        wrongType(key, "an integer");
    return value;
}

double Reader::real(const QString& key) const
{
    const QJsonValue v = required(key);
    if (!v.isDouble())
        wrongType(key, "a number");
    return v.toDouble();
}

std::optional<double> Reader::optReal(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isDouble())
        wrongType(key, "a number");
    return v.toDouble();
}

std::optional<QDateTime> Reader::optDateTime(const QString& key) const
{
    const std::optional<QString> text = optString(key);
    if (!text)
        return std::nullopt;
    std::optional<QDateTime> value = parseDateTime(*text);
    if (!value)
        wrongType(key, "an ISO 8601 date-time");
    return value;
}

QDateTime Reader::dateTime(const QString& key) const
{
    required(key); // missing key
    const std::optional<QDateTime> value = optDateTime(key);
    if (!value)
        wrongType(key, "an ISO 8601 date-time"); // present but null
    return *value;
}

// Missing and null both count as false here, while boolean() refuses them.
bool Reader::flag(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return false;
    if (!v.isBool())
        wrongType(key, "true or false");
    return v.toBool();
}

bool Reader::boolean(const QString& key) const
{
    const QJsonValue v = required(key);
    if (!v.isBool())
        wrongType(key, "true or false");
    return v.toBool();
}

// Does not throw: a missing key comes back as an undefined value, which differs from null.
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

std::optional<QJsonObject> Reader::optObject(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return object(key);
}

QList<QJsonObject> Reader::objects(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        wrongType(key, "a list");
    QList<QJsonObject> out;
    // One element that is not an object, null included, fails the whole list instead of being
    // skipped.
    for (const QJsonValue& e : v.toArray()) {
        if (!e.isObject())
            wrongType(key, "a list of objects");
        out.append(e.toObject());
    }
    return out;
}

QJsonValue parseText(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        throw ParseError(QStringLiteral("not JSON: %1").arg(error.errorString()));
    if (document.isArray())
        return document.array();
    return document.object();
}

QJsonObject objectFrom(const QJsonValue& data)
{
    if (!data.isObject())
        throw ParseError(QStringLiteral("expected an object"));
    return data.toObject();
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    // The time is optional, and so are its seconds and fraction; a zone is accepted only after a
    // time. The pattern checks digits alone, so ranges are checked afterwards.
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})"
                       "(?:[T ]([0-9]{2}):([0-9]{2})(?::([0-9]{2})(?:[.,]([0-9]+))?)?"
                       "(Z|z|[+-][0-9]{2}(?::?[0-9]{2})?)?)?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Pads or truncates to milliseconds: "5" becomes "500", "123456" becomes "123", and no
    // fraction becomes "000".
    const QString fraction = m.captured(7).left(3).leftJustified(3, QLatin1Char('0'));
    // Groups that did not match are empty and convert to 0, so a date alone means midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), fraction.toInt());
    // Refuses what has the right digits but does not exist, such as 2023-02-30 or 25:00.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0)
        return QDateTime(date, time, Qt::UTC);
    // "+05:30" becomes "0530", so 5 hours and 30 minutes, 19800 seconds; "+05" leaves no minute
    // digits, which read as 0.
    const QString digits = zone.mid(1).remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.mid(2).toInt();
    if (hours > 18 || minutes > 59)
        return std::nullopt;
    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
}

QString dateTimeText(const QDateTime& value)
{
    // The fraction is written only when there are milliseconds to keep.
    return value.toString(value.time().msec() ? Qt::ISODateWithMs : Qt::ISODate);
}

QString valueText(const QJsonValue& value)
{
    // Wrapping the value in a one-element array lets QJsonDocument escape it.
    const QString encoded = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    // Drops the array's brackets, leaving the value alone: [true] becomes true.
    return encoded.mid(1, encoded.size() - 2);
}

// The elements must already be JSON text, since they are joined unescaped; an empty list gives
// "[]".
QString arrayText(const QStringList& elementTexts)
{
    return QLatin1Char('[') + elementTexts.join(QLatin1Char(',')) + QLatin1Char(']');
}

Writer& Writer::add(const QString& key, const QJsonValue& value)
{
    // An undefined value leaves the member out altogether, whereas null is written as null.
    return value.isUndefined() ? *this : addText(key, valueText(value));
}

Writer& Writer::addText(const QString& key, const QString& jsonText)
{
    // More than one character means a member is already there, so a comma has to come first.
    if (m_text.size() > 1)
        m_text += QLatin1Char(',');
    // The key is escaped here but the value is inserted as it stands, so it must be complete JSON.
    // Keys are not checked for repeats.
    m_text += valueText(key) + QLatin1Char(':') + jsonText;
    return *this;
}

QJsonObject objectFromText(const QString& text)
{
    // Unlike parseText(), this does not throw: text that cannot be parsed, or whose root is an
    // array, gives an empty object.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace json
