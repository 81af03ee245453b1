#pragma once

// What the record targets prove about a parser beyond not crashing: refusing an
// input is fine, but whatever it accepts must survive its own writer, since the
// client writes records back (the signed-in user, the local test store, the
// downloaded videos) and reads them again on the next start.
#include "core/jsonreader.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Ends the run as a crash, so that libFuzzer keeps the input; the two texts
// (when given) show what differed.
[[noreturn]] inline void fail(const char* what, const QString& first = {}, const QString& second = {})
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    if (!first.isNull())
        std::fprintf(stderr, "  one:   %s\n", first.toUtf8().constData());
    if (!second.isNull())
        std::fprintf(stderr, "  other: %s\n", second.toUtf8().constData());
    std::abort();
}

// For records with an equality: read back from its own text, the record is the
// one that was written.
template <class Parse, class Write> void roundTrip(const QByteArray& text, Parse parse, Write write)
{
    decltype(parse(text)) first;
    try {
        first = parse(text);
    } catch (const json::ParseError&) {
        return;
    }
    const QString written = write(first);
    try {
        if (!(parse(written.toUtf8()) == first))
            fail("the record read back differs", written, write(parse(written.toUtf8())));
    } catch (const json::ParseError& e) {
        fail("we wrote something we cannot read", written, QString::fromUtf8(e.what()));
    }
}

// Whether every member that `written` holds is the one `read` holds under that
// name, at any depth (null standing for absent): a writer may leave members out,
// but must not rename, change or invent one, or the next start reads other data.
inline bool keeps(const QJsonValue& read, const QJsonValue& written)
{
    if (written.isObject()) {
        const QJsonObject from = read.toObject();
        const QJsonObject to = written.toObject();
        if (!read.isObject())
            return false;
        for (auto it = to.begin(); it != to.end(); ++it) {
            const QJsonValue original = from.value(it.key());
            if (!keeps(original.isUndefined() ? QJsonValue() : original, it.value()))
                return false;
        }
        return true;
    }
    if (written.isArray()) {
        const QJsonArray from = read.toArray();
        const QJsonArray to = written.toArray();
        if (!read.isArray() || from.size() != to.size())
            return false;
        for (qsizetype i = 0; i < to.size(); ++i) {
            if (!keeps(from.at(i), to.at(i)))
                return false;
        }
        return true;
    }
    return written == read;
}

inline QJsonValue documentValue(const QByteArray& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// For records without an equality: the text written from an accepted input keeps
// its members, and the text written from the record read back is that text again.
template <class Parse, class Write> void rewriteStable(const QByteArray& text, Parse parse, Write write)
{
    QString first;
    try {
        first = write(parse(text));
    } catch (const json::ParseError&) {
        return;
    }
    if (!keeps(documentValue(text), documentValue(first.toUtf8())))
        fail("the written text does not hold what was read", QString::fromUtf8(text), first);
    try {
        const QString second = write(parse(first.toUtf8()));
        if (second != first)
            fail("the text written again differs", first, second);
    } catch (const json::ParseError& e) {
        fail("we wrote something we cannot read", first, QString::fromUtf8(e.what()));
    }
}

inline QString objectText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A list of records through their toJson(), as the list's JSON text.
template <class T> QString listText(const QList<T>& items)
{
    QJsonArray array;
    for (const T& item : items)
        array.append(item.toJson());
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace fuzz
