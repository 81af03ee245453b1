// Fuzzes the course records with the same "data": the user's courses (also the
// courses of a dashboard kind), a course's subjects, a subject's topics and a
// topic's contents with its tabs, videos and notes. None has an equality, so
// what each writes must be what it writes again after reading it.
#include "courses/coursedetailsres.h"
#include "courses/coursesubjectres.h"
#include "courses/subtopicres.h"
#include "courses/usercoursesres.h"
#include "roundtrip.h"

#include <cstdint>

namespace {

template <class T> void list(const QByteArray& text, QList<T> (*parse)(const QJsonValue&))
{
    fuzz::rewriteStable(
        text, [parse](const QByteArray& t) { return parse(json::parseText(t)); },
        [](const QList<T>& items) { return fuzz::listText(items); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    list(text, &userCoursesResFromJson);
    list(text, &courseSubjectResFromJson);
    list(text, &subTopicResFromJson);
    fuzz::rewriteStable(
        text, [](const QByteArray& t) { return courseDetailsResFromJson(json::parseText(t)); },
        [](const CourseDetailsRes& details) { return fuzz::objectText(details.toJson()); });
    return 0;
}
