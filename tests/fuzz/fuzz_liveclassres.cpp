// Fuzzes the live classes with the "data" of a class list: whatever is
// accepted must read back equal from its own text.
#include "live/liveclassres.h"
#include "roundtrip.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::roundTrip(
        text, [](const QByteArray& t) { return liveClassResFromJson(json::parseText(t)); },
        [](const QList<LiveClassRes>& classes) { return fuzz::listText(classes); });
    return 0;
}
