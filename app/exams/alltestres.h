#pragma once

// One test: the item of every test list and, once copied into the local test
// store, the running objective test with its questions.
#include "exams/questionsetelementres.h"

#include <QByteArray>
#include <QDateTime>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// QML holds a test as a value of its own (`allTestRes`): a row hands it to
// an operation or to the next page as it is, without writing it out and
// reading it back (a test with a long question set took a second per row).
struct AllTestRes
{
    Q_GADGET
    QML_VALUE_TYPE(allTestRes)

public:
    std::optional<QString> examName;
    std::optional<qint64> examId;
    std::optional<qint64> examType; // 2 = objective, anything else = written
    std::optional<double> markPerQuestion;
    std::optional<double> negativeWeightage;
    std::optional<QString> courseName;
    std::optional<qint64> id; // the service's record number
    std::optional<QString> examDate;
    std::optional<qint64> courseId;
    std::optional<QString> startTime; // display texts, shown as they come
    std::optional<QString> copyPath;
    std::optional<QString> endTime;
    std::optional<QString> resultTime;
    std::optional<QDateTime> serverStartTime; // the service's clock
    std::optional<QDateTime> serverEndTime;
    std::optional<QDateTime> serverResultTime;
    std::optional<qint64> alreadySubmitted; // 1 = submitted
    std::optional<QString> alreadySubmittedMsg;
    std::optional<QString> answerKey;
    QJsonValue totalMarks = QJsonValue::Undefined; // any JSON value, sent back unchanged
    std::optional<QString> questionPaper;
    QList<QuestionSetElementRes> questionSet;

    static const record::Description<AllTestRes>& fields();
    static AllTestRes fromJson(const QJsonObject& object) { return record::fromJson<AllTestRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QString toJsonText() const { return record::toJsonText(*this); } // the service's keys in its order
    QVariantMap toVariant() const { return record::toVariant(*this); }

    bool isObjective() const { return examType == 2; }
    // The record as QML holds it.
    QVariant value() const { return QVariant::fromValue(*this); }

    friend bool operator==(const AllTestRes&, const AllTestRes&) = default;
};

// The "data" of a test list: a JSON array of tests. Throws json::ParseError.
inline QList<AllTestRes> allTestResFromJson(const QByteArray& text)
{
    return record::listFromJson<AllTestRes>(json::parseText(text));
}
