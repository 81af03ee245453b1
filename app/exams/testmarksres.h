#pragma once

// Marks of a written or offline test.
#include "core/record.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <optional>

struct TestMarksRes
{
    qint64 totalMarks = 0;
    qint64 passedMarks = 0;             // the marks obtained
    std::optional<QString> checkedCopy; // address of the checked copy (PDF)
    std::optional<QString> remark;      // the teacher's remark

    static const record::Description<TestMarksRes>& fields();
    static TestMarksRes fromJson(const QJsonObject& object) { return record::fromJson<TestMarksRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QString toJsonText() const { return record::toJsonText(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }

    friend bool operator==(const TestMarksRes&, const TestMarksRes&) = default;
};

// The "data" of a marks reply: a JSON object. Throws json::ParseError.
inline TestMarksRes testMarksResFromJson(const QByteArray& text)
{
    return TestMarksRes::fromJson(json::objectFrom(json::parseText(text)));
}
