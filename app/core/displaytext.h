#pragma once

#include <QString>
#include <QVariant>

// Text from the service as the screens show it. Two things a reply could do
// to a screen are taken out of its hands:
//   - direction overrides and isolates (U+202A to U+202E, U+2066 to U+2069)
//     would make a line read backwards, so a chat line or a name could pose
//     as another: they are shown as visible escapes ("[U+202E]"), not obeyed;
//   - a text of a mebibyte would be laid out whole, which holds the window for
//     a good part of a second each time and costs tens of megabytes of glyphs:
//     a shown text is cut at a length no real title, name or message reaches,
//     with "…" at its end.
namespace displaytext {

// The longest plain text shown, in UTF-16 code units.
constexpr qsizetype kMaxShown = 10000;

// Whether `c` is a direction override or isolate.
constexpr bool isDirectionControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The text with its direction controls escaped, cut at `maxLength` (none when
// negative). Text without either comes back unchanged and uncopied.
QString shown(const QString& text, qsizetype maxLength = kMaxShown);
// Every text in a value a screen gets (a text, or maps and lists of them).
QVariant shownValue(const QVariant& value, qsizetype maxLength = kMaxShown);

} // namespace displaytext
