// Fuzzes the signed-in user's record with the "data" of a sign-in reply. The
// client keeps the user as the text its writer makes and reads it at every
// start, so an accepted user must come back from that text unchanged.
#include "roundtrip.h"
#include "session/userres.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::rewriteStable(
        text, [](const QByteArray& t) { return UserRes::fromJson(json::objectFrom(json::parseText(t))); },
        [](const UserRes& user) { return user.toJsonText(); });
    return 0;
}
