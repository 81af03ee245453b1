#include "exams/testmarksres.h"

#include "kit/jsonreader.h"
#include "kit/qmlvalues.h"

TestMarksRes TestMarksRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    TestMarksRes m;
    m.totalMarks = r.integer(QStringLiteral("total_marks"));
    m.passedMarks = r.integer(QStringLiteral("passed_marks"));
    m.checkedCopy = r.optString(QStringLiteral("checked_copy"));
    m.remark = r.optString(QStringLiteral("remark"));
    return m;
}

QString TestMarksRes::toJsonText() const
{
    return json::Writer()
        .add(QStringLiteral("total_marks"), totalMarks)
        .add(QStringLiteral("passed_marks"), passedMarks)
        .add(QStringLiteral("checked_copy"), json::orNull(checkedCopy))
        .add(QStringLiteral("remark"), json::orNull(remark))
        .text();
}

QJsonObject TestMarksRes::toJson() const
{
    return json::objectFromText(toJsonText());
}

TestMarksRes testMarksResFromJson(const QByteArray& text)
{
    return TestMarksRes::fromJson(json::objectFrom(json::parseText(text)));
}

QVariant TestMarksRes::checkedCopyValue() const
{
    return qmlvalues::of(checkedCopy);
}
QVariant TestMarksRes::remarkValue() const
{
    return qmlvalues::of(remark);
}
