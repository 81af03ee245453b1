#pragma once

// Marks of a written or offline test.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct TestMarksRes
{
    Q_GADGET
    QML_VALUE_TYPE(testMarksRes)
    Q_PROPERTY(qint64 totalMarks MEMBER totalMarks)
    Q_PROPERTY(qint64 passedMarks MEMBER passedMarks)
    Q_PROPERTY(QVariant checkedCopy READ checkedCopyValue)
    Q_PROPERTY(QVariant remark READ remarkValue)
public:
    qint64 totalMarks = 0;
    qint64 passedMarks = 0;             // the marks obtained
    std::optional<QString> checkedCopy; // address of the checked copy (PDF)
    std::optional<QString> remark;      // the teacher's remark

    static TestMarksRes fromJson(const QJsonObject& object); // throws json::ParseError
    QJsonObject toJson() const;
    QString toJsonText() const;

    QVariant checkedCopyValue() const;
    QVariant remarkValue() const;

    friend bool operator==(const TestMarksRes&, const TestMarksRes&) = default;
};

// The "data" of a marks reply: a JSON object. Throws json::ParseError.
TestMarksRes testMarksResFromJson(const QByteArray& text);
