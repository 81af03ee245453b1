// Fuzzes a class's chat with the "data" of a chat reply (the teacher and the
// messages): whatever is accepted must read back equal from its own text.
#include "live/livechatmessageres.h"
#include "roundtrip.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::roundTrip(
        text, [](const QByteArray& t) { return liveChatMessageResFromJson(json::parseText(t)); },
        [](const LiveChatMessageRes& chat) { return fuzz::objectText(chat.toJson()); });
    return 0;
}
