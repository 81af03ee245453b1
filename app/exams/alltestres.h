#pragma once

// One test: the item of every test list and, once copied into the local test
// store, the running objective test with its questions.
#include "exams/questionsetelementres.h"

#include <QByteArray>
#include <QDateTime>

struct AllTestRes
{
    Q_GADGET
    QML_VALUE_TYPE(allTestRes)
    Q_PROPERTY(QVariant examName READ examNameValue)
    Q_PROPERTY(QVariant examId READ examIdValue)
    Q_PROPERTY(QVariant examType READ examTypeValue)
    Q_PROPERTY(bool isObjective READ isObjective)
    Q_PROPERTY(QVariant markPerQuestion READ markPerQuestionValue)
    Q_PROPERTY(QVariant negativeWeightage READ negativeWeightageValue)
    Q_PROPERTY(QVariant courseName READ courseNameValue)
    Q_PROPERTY(QVariant id READ idValue)
    Q_PROPERTY(QVariant examDate READ examDateValue)
    Q_PROPERTY(QVariant courseId READ courseIdValue)
    Q_PROPERTY(QVariant startTime READ startTimeValue)
    Q_PROPERTY(QVariant copyPath READ copyPathValue)
    Q_PROPERTY(QVariant endTime READ endTimeValue)
    Q_PROPERTY(QVariant serverStartTime READ serverStartTimeValue)
    Q_PROPERTY(QVariant serverEndTime READ serverEndTimeValue)
    Q_PROPERTY(QVariant alreadySubmitted READ alreadySubmittedValue)
    Q_PROPERTY(QVariant alreadySubmittedMsg READ alreadySubmittedMsgValue)
    Q_PROPERTY(QVariant answerKey READ answerKeyValue)
    Q_PROPERTY(QJsonValue totalMarks MEMBER totalMarks)
    Q_PROPERTY(QVariant questionPaper READ questionPaperValue)
    Q_PROPERTY(QVariantList questionSet READ questionSetValue)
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

    static AllTestRes fromJson(const QJsonObject& object); // throws json::ParseError
    QJsonObject toJson() const;
    QString toJsonText() const; // the service's keys in its order

    bool isObjective() const { return examType == 2; }

    QVariant examNameValue() const;
    QVariant examIdValue() const;
    QVariant examTypeValue() const;
    QVariant markPerQuestionValue() const;
    QVariant negativeWeightageValue() const;
    QVariant courseNameValue() const;
    QVariant idValue() const;
    QVariant examDateValue() const;
    QVariant courseIdValue() const;
    QVariant startTimeValue() const;
    QVariant copyPathValue() const;
    QVariant endTimeValue() const;
    QVariant serverStartTimeValue() const;
    QVariant serverEndTimeValue() const;
    QVariant alreadySubmittedValue() const;
    QVariant alreadySubmittedMsgValue() const;
    QVariant answerKeyValue() const;
    QVariant questionPaperValue() const;
    QVariantList questionSetValue() const;

    friend bool operator==(const AllTestRes&, const AllTestRes&) = default;
};

// The "data" of a test list: a JSON array of tests. Throws json::ParseError.
QList<AllTestRes> allTestResFromJson(const QByteArray& text);
