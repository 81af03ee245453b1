#pragma once

// Records describe their members once, and everything else is made from that
// description: the reader (through json::Reader, so every record follows the
// same strict rules), the writer (the service's keys in the description's
// order), the QML values and the roles of the record's list models.
//
// A record lists its members in the service's order, one a line (the
// trailing comma keeps clang-format from packing them):
//
//     const record::Description<CourseSubjectRes>& CourseSubjectRes::fields()
//     {
//         static const record::Description<CourseSubjectRes> description{
//             record::field<&CourseSubjectRes::subjectId>("subject_id"),
//             record::field<&CourseSubjectRes::title>("title"),
//         };
//         return description;
//     }
//
// The member's type says how it is read and written:
//   QString, qint64, double, bool, QDateTime   required: missing or null fails
//   std::optional<...> of those                 absent or null stays absent, written as null
//   QJsonValue                                  any JSON, kept as received; absent is left out
//   QList<R> (R a described record)             absent or null reads as an empty list
//   std::optional<QList<R>>                     absent or null stays absent, written as null
//   R or std::optional<R>                       a nested object
// QDateTime is ISO 8601 text. A member whose type matches none of these does
// not compile; the few members that follow other rules name them (Rule). The
// QML role of a member is its key in camelCase ("video_id" is "videoId"), which
// is the member's own name.
#include "core/displaytext.h"
#include "core/jsonreader.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <type_traits>

namespace record {

// Rules a member follows besides those of its type.
enum Rule : unsigned {
    plain = 0,
    absentIsFalse = 1u << 0, // bool: absent or null reads as false
    mustBePresent = 1u << 1, // list: absent or null fails instead of reading as empty
    writtenAsNull = 1u << 2, // QJsonValue: absent is written as null instead of left out
    noRole = 1u << 3,        // QML does not see the member (a role of its own stands in)
    // How a text reaches QML. By default it is shown text (displaytext::shown:
    // direction controls escaped, cut at displaytext::kMaxShown); these two
    // say otherwise.
    raw = 1u << 4,    // not shown as text: an address, a code, a record as JSON
    markup = 1u << 5, // markup for a rich-text view: escaped, not cut
};

template <class R> struct Field
{
    QString key;     // the service's key; empty for what lives in memory only
    QByteArray role; // the QML role; empty when QML does not see it
    void (*read)(R&, const json::Reader&, const QString& key) = nullptr;
    void (*write)(const R&, json::Writer&, const QString& key) = nullptr;
    QVariant (*value)(const R&) = nullptr;
};

template <class R> using Description = QList<Field<R>>;

template <class R>
concept Described = requires
{
    R::fields();
};

template <class R> R fromJson(const QJsonObject& object);
template <class R> QString toJsonText(const R& record);
template <class R> QVariantMap toVariant(const R& record);

namespace detail {

template <class T> struct Optional : std::false_type
{};
template <class T> struct Optional<std::optional<T>> : std::true_type
{
    using Type = T;
};
template <class T> struct List : std::false_type
{};
template <class T> struct List<QList<T>> : std::true_type
{
    using Type = T;
};

template <class P> struct Member;
template <class R, class M> struct Member<M R::*>
{
    using Record = R;
    using Type = M;
};
template <class R, class M> struct Member<M (R::*)() const>
{
    using Record = R;
    using Type = M;
};

QByteArray camelCase(const char* key);
[[noreturn]] void notAList(const QString& key);

QVariant shownValue(const QVariant& value, unsigned rules);

template <class T, unsigned rules = plain> QVariant qmlValue(const T& value)
{
    if constexpr (Optional<T>::value) {
        // Lists reach QML as lists, an absent one as an empty one.
        if constexpr (List<typename Optional<T>::Type>::value)
            return value ? qmlValue<typename Optional<T>::Type, rules>(*value) : QVariant(QVariantList());
        else
            return value ? qmlValue<typename Optional<T>::Type, rules>(*value) : QVariant();
    } else if constexpr (std::is_same_v<T, QString>) {
        if constexpr (rules & raw)
            return value;
        else
            return displaytext::shown(value, (rules & markup) ? -1 : displaytext::kMaxShown);
    } else if constexpr (std::is_same_v<T, QVariantMap> || std::is_same_v<T, QVariantList>) {
        // What a record works out for its screen (a card's texts) is shown too.
        return shownValue(QVariant(value), rules);
    } else if constexpr (List<T>::value) {
        QVariantList out;
        out.reserve(value.size());
        for (const auto& item : value)
            out.append(toVariant(item));
        return out;
    } else if constexpr (Described<T>) {
        return toVariant(value);
    } else {
        return QVariant::fromValue(value);
    }
}

template <class T, unsigned rules> T read(const json::Reader& r, const QString& key)
{
    if constexpr (std::is_same_v<T, QString>) {
        return r.string(key);
    } else if constexpr (std::is_same_v<T, qint64>) {
        return r.integer(key);
    } else if constexpr (std::is_same_v<T, double>) {
        return r.real(key);
    } else if constexpr (std::is_same_v<T, bool>) {
        return (rules & absentIsFalse) ? r.flag(key) : r.boolean(key);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return r.dateTime(key);
    } else if constexpr (std::is_same_v<T, QJsonValue>) {
        return r.any(key);
    } else if constexpr (List<T>::value) {
        static_assert(Described<typename List<T>::Type>, "a list member holds described records");
        if ((rules & mustBePresent) && !r.any(key).isArray())
            notAList(key);
        return r.list(key, &fromJson<typename List<T>::Type>);
    } else {
        static_assert(Described<T>, "a member is text, a number, a flag, a date-time, JSON, a list or a record");
        return fromJson<T>(r.object(key));
    }
}

template <class T, unsigned rules> std::optional<T> readOptional(const json::Reader& r, const QString& key)
{
    if constexpr (std::is_same_v<T, QString>) {
        return r.optString(key);
    } else if constexpr (std::is_same_v<T, qint64>) {
        return r.optInteger(key);
    } else if constexpr (std::is_same_v<T, double>) {
        return r.optReal(key);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return r.optDateTime(key);
    } else if constexpr (List<T>::value) {
        static_assert(Described<typename List<T>::Type>, "a list member holds described records");
        return r.optList(key, &fromJson<typename List<T>::Type>);
    } else {
        static_assert(Described<T>, "an optional member is text, a number, a date-time, a list or a record");
        const std::optional<QJsonObject> object = r.optObject(key);
        return object ? std::optional<T>(fromJson<T>(*object)) : std::nullopt;
    }
}

template <class T, unsigned rules> void write(json::Writer& w, const QString& key, const T& value)
{
    if constexpr (Optional<T>::value) {
        if (value)
            write<typename Optional<T>::Type, rules>(w, key, *value);
        else
            w.add(key, QJsonValue(QJsonValue::Null));
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        w.add(key, json::dateTimeText(value));
    } else if constexpr (std::is_same_v<T, QJsonValue>) {
        // Left out when absent, unless the record wants it written as null.
        w.add(key, (rules & writtenAsNull) && value.isUndefined() ? QJsonValue(QJsonValue::Null) : value);
    } else if constexpr (List<T>::value) {
        QStringList texts;
        texts.reserve(value.size());
        for (const auto& item : value)
            texts.append(toJsonText(item));
        w.addText(key, json::arrayText(texts));
    } else if constexpr (Described<T>) {
        w.addText(key, toJsonText(value));
    } else {
        w.add(key, QJsonValue(value));
    }
}

} // namespace detail

// An absent optional value as an invalid QVariant: undefined in QML, NULL in
// SQL. Texts are kept as they are.
template <class T> QVariant orNull(const std::optional<T>& value)
{
    return detail::qmlValue<std::optional<T>, raw>(value);
}

// A member the service sends, under `key`.
template <auto member, unsigned rules = plain> auto field(const char* key)
{
    using R = typename detail::Member<decltype(member)>::Record;
    using M = typename detail::Member<decltype(member)>::Type;
    static_assert(std::is_member_object_pointer_v<decltype(member)>, "a field is a data member");
    Field<R> f;
    f.key = QString::fromLatin1(key);
    if constexpr (!(rules & noRole))
        f.role = detail::camelCase(key);
    f.read = [](R& out, const json::Reader& r, const QString& k) {
        if constexpr (detail::Optional<M>::value)
            out.*member = detail::readOptional<typename detail::Optional<M>::Type, rules>(r, k);
        else
            out.*member = detail::read<M, rules>(r, k);
    };
    f.write = [](const R& in, json::Writer& w, const QString& k) { detail::write<M, rules>(w, k, in.*member); };
    f.value = [](const R& in) { return detail::qmlValue<M, rules>(in.*member); };
    return f;
}

// What QML sees besides the service's members: a member kept in memory only
// (`isDownloading`) or a value derived from the record (`hasPicture()`).
template <auto source, unsigned rules = plain> auto role(const char* name)
{
    using R = typename detail::Member<decltype(source)>::Record;
    using M = typename detail::Member<decltype(source)>::Type;
    Field<R> f;
    f.role = name;
    if constexpr (std::is_member_function_pointer_v<decltype(source)>)
        f.value = [](const R& in) { return detail::qmlValue<M, rules>((in.*source)()); };
    else
        f.value = [](const R& in) { return detail::qmlValue<M, rules>(in.*source); };
    return f;
}

// The members and roles of a record, in the service's order.
template <class R, class... More> Description<R> describe(Field<R> first, More... more)
{
    return Description<R>{std::move(first), std::move(more)...};
}

template <class R> R fromJson(const QJsonObject& object)
{
    const json::Reader reader(object);
    R out;
    for (const Field<R>& f : R::fields()) {
        if (f.read)
            f.read(out, reader, f.key);
    }
    return out;
}

template <class R> QString toJsonText(const R& record)
{
    json::Writer writer;
    for (const Field<R>& f : R::fields()) {
        if (f.write)
            f.write(record, writer, f.key);
    }
    return writer.text();
}

template <class R> QJsonObject toJson(const R& record)
{
    return json::objectFromText(toJsonText(record));
}

// A reply's "data" as a list of records. Throws json::ParseError.
template <class R> QList<R> listFromJson(const QJsonValue& data)
{
    return json::listFrom(data, &fromJson<R>);
}

// The roles in the description's order, each with the member that gives its value.
template <class R> const QList<const Field<R>*>& roles()
{
    static const QList<const Field<R>*> out = [] {
        QList<const Field<R>*> list;
        for (const Field<R>& f : R::fields()) {
            if (!f.role.isEmpty())
                list.append(&f);
        }
        return list;
    }();
    return out;
}

template <class R> QVariantMap toVariant(const R& record)
{
    QVariantMap out;
    for (const Field<R>* f : roles<R>())
        out.insert(QString::fromLatin1(f->role), f->value(record));
    return out;
}

} // namespace record
