// Fuzzes the video sources with the "data" of a sources reply: whatever is
// accepted must read back equal from its own text.
#include "roundtrip.h"
#include "video/videourlres.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::roundTrip(
        text, [](const QByteArray& t) { return videoUrlResFromJson(json::parseText(t)); },
        [](const QList<VideoUrlRes>& sources) { return json::listText(sources); });
    return 0;
}
