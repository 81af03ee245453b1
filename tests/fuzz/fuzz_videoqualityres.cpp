// Fuzzes the download qualities with the "data" of a qualities reply: whatever
// is accepted must read back equal from its own text.
#include "roundtrip.h"
#include "video/videoqualityres.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::roundTrip(
        text, [](const QByteArray& t) { return videoQualityResFromJson(json::parseText(t)); },
        [](const QList<VideoQualityRes>& qualities) { return fuzz::listText(qualities); });
    return 0;
}
