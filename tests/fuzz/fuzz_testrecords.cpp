// Fuzzes the three test-record parsers with the same input. Besides not
// crashing, whatever a parser accepts must read back equal from its own text.
#include "models/alltestres.h"
#include "models/jsonreader.h"
#include "models/objectiveresultres.h"
#include "models/testmarksres.h"

#include <cstdint>
#include <cstdlib>

namespace {

template <class Parse, class Write>
void roundTrip(const QByteArray& text, Parse parse, Write write)
{
    decltype(parse(text)) first;
    try {
        first = parse(text);
    } catch (const json::ParseError&) {
        return; // refused input is fine; only accepted input has more to prove
    }
    const QByteArray again = write(first).toUtf8();
    try {
        if (!(parse(again) == first))
            std::abort();
    } catch (const json::ParseError&) {
        std::abort(); // we wrote something we cannot read
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    roundTrip(text, allTestResFromJson, [](const QList<AllTestRes>& tests) { return json::listText(tests); });
    roundTrip(text, testMarksResFromJson, [](const TestMarksRes& marks) { return marks.toJsonText(); });
    roundTrip(text, objectiveResultResFromJson, [](const ObjectiveResultRes& result) { return result.toJsonText(); });
    return 0;
}
