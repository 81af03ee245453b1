/*
 * Rewrites text for display by scanning UTF-16 units up to the limit, replacing direction controls
 * with visible escapes and marking a cut. Nested values are walked recursively, so each text
 * inside is handled by the same scan and has the limit to itself.
 */
#include "core/displaytext.h"

namespace displaytext {

QString shown(const QString& text, qsizetype maxLength)
{
    // The limit counts units of the source, not of the result: with a limit of 3, "a", U+202E,
    // "bcd" becomes "a[U+202E]b…", longer than 3.
    const bool tooLong = maxLength >= 0 && text.size() > maxLength;
    const qsizetype end = tooLong ? maxLength : text.size();
    qsizetype first = 0;
    while (first < end && !isDirectionControl(text.at(first).unicode()))
        ++first;
    // Only a text that needs neither escape nor cut may leave here.
    if (first == end && !tooLong)
        return text;
    QString out;
    out.reserve(end + 16);
    out.append(QStringView(text).first(first));
    for (qsizetype i = first; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        if (isDirectionControl(c))
            out.append(QStringLiteral("[U+") + QString::number(uint(c), 16).toUpper() + QLatin1Char(']'));
        else
            out.append(QChar(c));
    }
    if (tooLong) {
        // Never end on half of a surrogate pair.
        if (!out.isEmpty() && out.back().isHighSurrogate())
            out.chop(1);
        out.append(QChar(0x2026));
    }
    return out;
}

QVariant shownValue(const QVariant& value, qsizetype maxLength)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return shown(value.toString(), maxLength);
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = shownValue(it.value(), maxLength);
        return map;
    }
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant& item : list)
            item = shownValue(item, maxLength);
        return list;
    }
    default:
        return value;
    }
}

} // namespace displaytext
