#pragma once

// The one strict reader every record goes through. A required key that is
// missing, or any key present with the wrong JSON type, is a ParseError for the
// whole reply; absent optional keys stay absent.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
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
    qint64 integer(const QString& key) const;                    // a number without a fraction
    std::optional<qint64> optInteger(const QString& key) const;
    double real(const QString& key) const;
    bool flag(const QString& key) const;                         // absent or null means false
    QJsonValue any(const QString& key) const;                    // absent: undefined
    QJsonObject object(const QString& key) const;

    // Absent or null lists read as empty lists; every element must be an object.
    template <class T>
    QList<T> list(const QString& key, T (*parse)(const QJsonObject&)) const
    {
        QList<T> out;
        for (const QJsonObject& o : objects(key))
            out.append(parse(o));
        return out;
    }
    QList<QJsonObject> objects(const QString& key) const;

private:
    QJsonValue required(const QString& key) const;
    [[noreturn]] void wrongType(const QString& key, const char* expected) const;

    QJsonObject m_object;
};

// Reads a reply's "data" as a list of objects, each through `parse`.
template <class T>
QList<T> listFrom(const QJsonValue& data, T (*parse)(const QJsonObject&))
{
    if (!data.isArray())
        throw ParseError(QStringLiteral("expected a list"));
    QList<T> out;
    for (const QJsonValue& v : data.toArray()) {
        if (!v.isObject())
            throw ParseError(QStringLiteral("expected a list of objects"));
        out.append(parse(v.toObject()));
    }
    return out;
}

// QJsonObject sorts its keys; records that must keep the service's key order
// are written through this.
QString orderedObjectText(const QList<QPair<QString, QJsonValue>>& members);

} // namespace json
