// Fuzzes the three test-record parsers with the same input. Besides not
// crashing, whatever a parser accepts must read back equal from its own text.
#include "exams/alltestres.h"
#include "exams/objectiveresultres.h"
#include "exams/testmarksres.h"
#include "roundtrip.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::roundTrip(text, allTestResFromJson, [](const QList<AllTestRes>& tests) { return json::listText(tests); });
    fuzz::roundTrip(text, testMarksResFromJson, [](const TestMarksRes& marks) { return marks.toJsonText(); });
    fuzz::roundTrip(text, objectiveResultResFromJson,
                    [](const ObjectiveResultRes& result) { return result.toJsonText(); });
    return 0;
}
