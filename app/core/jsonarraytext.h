#pragma once

// A reply polled again often repeats most of an array of the reply before it
// (a chat: the newest messages, one more each time). These functions find the
// elements of such an array in the raw text, and cut the elements a text
// repeats from the previous one, so only the rest needs parsing.
//
// Nothing here decides what a text means: the text that remains still goes
// through the JSON parser and the strict reader, and a text these functions do
// not understand is simply read whole.
#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <optional>
#include <utility>

namespace json {

// The elements of one array of a JSON text, as byte ranges of the text.
struct ArrayText
{
    QByteArray text;                                 // the whole text
    QList<std::pair<qsizetype, qsizetype>> elements; // [begin, end) of each element
    // When located against a previous text: its elements from `dropped` to its
    // end stand, byte for byte, as the first `repeated` elements of this one.
    // The earliest such start counts (the longest repeat); 0 repeated: none.
    qsizetype dropped = 0;
    qsizetype repeated = 0;
};

// The array under the object keys `path` from the root object, in a text that
// is built like JSON (strings, brackets and separators in their places). None
// when there is no such array, when a key on the path stands twice in its
// object, or when the text is not so built. With `previous` (the array of an
// earlier text), the elements this text repeats from its tail are compared as
// bytes rather than walked.
std::optional<ArrayText> locateArray(const QByteArray& text, const QByteArrayList& path,
                                     const ArrayText* previous = nullptr);

// The text without the elements it repeats from the previous one (which must
// be some), so that it parses to the same but for those.
QByteArray withoutRepeated(const ArrayText& array);

} // namespace json
