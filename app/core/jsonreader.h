#pragma once

// The one strict reader every record goes through. A required key that is
// missing, or any key present with the wrong JSON type, is a ParseError for the
// whole reply; absent optional keys stay absent.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace json {

class ParseError : public std::runtime_error
{
public:
    explicit ParseError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

class Reader
{
public:
    explicit Reader(const QJsonObject& object) : m_object(object) {}

    QString string(const QString& key) const;
    std::optional<QString> optString(const QString& key) const; // absent or null: none
    qint64 integer(const QString& key) const;                   // a number without a fraction
    std::optional<qint64> optInteger(const QString& key) const;
    double real(const QString& key) const;
    std::optional<double> optReal(const QString& key) const; // any number; absent or null: none
    // An ISO 8601 date-time text; absent or null: none (for dateTime, a
    // failure); any other text fails.
    std::optional<QDateTime> optDateTime(const QString& key) const;
    QDateTime dateTime(const QString& key) const;
    bool flag(const QString& key) const;      // absent or null means false
    bool boolean(const QString& key) const;   // required true or false
    QJsonValue any(const QString& key) const; // absent: undefined
    QJsonObject object(const QString& key) const;
    std::optional<QJsonObject> optObject(const QString& key) const; // absent or null: none

    // Absent or null lists read as empty lists; every element must be an object.
    template <class T> QList<T> list(const QString& key, T (*parse)(const QJsonObject&)) const
    {
        QList<T> out;
        for (const QJsonObject& o : objects(key))
            out.append(parse(o));
        return out;
    }
    QList<QJsonObject> objects(const QString& key) const;

    // For lists where "absent or null" must stay distinguishable from empty.
    template <class T> std::optional<QList<T>> optList(const QString& key, T (*parse)(const QJsonObject&)) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        return list(key, parse);
    }

private:
    QJsonValue required(const QString& key) const;
    [[noreturn]] void wrongType(const QString& key, const char* expected) const;

    QJsonObject m_object;
};

// Reads a reply's "data" as a list of objects, each through `parse`.
template <class T> QList<T> listFrom(const QJsonValue& data, T (*parse)(const QJsonObject&))
{
    if (!data.isArray())
        throw ParseError(QStringLiteral("expected a list"));
    const QJsonArray array = data.toArray();
    QList<T> out;
    out.reserve(array.size()); // long lists would otherwise move every record several times
    for (const QJsonValue& v : array) {
        if (!v.isObject())
            throw ParseError(QStringLiteral("expected a list of objects"));
        out.append(parse(v.toObject()));
    }
    return out;
}

// The JSON text of a reply's "data" as a document; malformed text, or text that
// is not a list or an object, is a ParseError.
QJsonValue parseText(const QByteArray& text);

// ISO 8601 date-time: date, "T" or a space, hours and minutes, optional seconds
// and fraction, optional "Z" or offset. Without a zone the time is local time.
std::optional<QDateTime> parseDateTime(const QString& text);
QString dateTimeText(const QDateTime& value); // the inverse, keeping the zone it was read with

// Writes an object's members in the order they are added. Nested records and
// lists go in as their own ordered text, so the order holds all the way down.
class Writer
{
public:
    Writer& add(const QString& key, const QJsonValue& value); // undefined: the key is left out
    Writer& addText(const QString& key, const QString& jsonText);
    QString text() const { return m_text + QLatin1Char('}'); }

private:
    QString m_text = QStringLiteral("{");
};

QString valueText(const QJsonValue& value);

// Reads JSON text written by a Writer back into an object (for callers that
// want a QJsonObject rather than text).
QJsonObject objectFromText(const QString& text);
QString arrayText(const QStringList& elementTexts);

template <class T> QString listText(const QList<T>& items)
{
    QStringList texts;
    for (const T& item : items)
        texts.append(item.toJsonText());
    return arrayText(texts);
}

// Reads a reply's "data" as one object.
QJsonObject objectFrom(const QJsonValue& data);

} // namespace json
