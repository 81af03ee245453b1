// Fuzzes the doubt records with the same "data": the doubts of a list, the
// entries of a doubt's conversation and the subjects or topics of the ask
// form. Whatever is accepted must read back equal from its own text.
#include "doubts/doubtlistres.h"
#include "roundtrip.h"

#include <cstdint>

namespace {

template <class T> void list(const QByteArray& text, QList<T> (*parse)(const QByteArray&))
{
    fuzz::roundTrip(text, parse, [](const QList<T>& items) { return fuzz::listText(items); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    list(text, &doubltListResFromJson);
    list(text, &chatDoubltListResFromJson);
    list(text, &dropdownKeyValueResFromJson);
    return 0;
}
