#pragma once

// One question of an objective test and its answer options, as the service
// sends them and as the local test store gives them back.
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct OptionRes
{
    Q_GADGET
    QML_VALUE_TYPE(optionRes)
    Q_PROPERTY(QVariant questionBankOptionId READ questionBankOptionIdValue)
    Q_PROPERTY(QVariant key READ keyValue)
    Q_PROPERTY(QVariant value READ valueValue)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
public:
    std::optional<qint64> questionBankOptionId;
    std::optional<QString> key;   // stored, never shown
    std::optional<QString> value; // the option text
    bool isSelected = false;

    static OptionRes fromJson(const QJsonObject& object); // throws json::ParseError
    QJsonObject toJson() const;
    QString toJsonText() const; // the service's keys in its order

    QVariant questionBankOptionIdValue() const;
    QVariant keyValue() const;
    QVariant valueValue() const;

    friend bool operator==(const OptionRes&, const OptionRes&) = default;
};

struct QuestionSetElementRes
{
    Q_GADGET
    QML_VALUE_TYPE(questionSetElementRes)
    Q_PROPERTY(QVariant questionBankId READ questionBankIdValue)
    Q_PROPERTY(QVariant question READ questionValue)
    Q_PROPERTY(QVariant answerId READ answerIdValue)
    Q_PROPERTY(QJsonValue submittedAnswerId MEMBER submittedAnswerId)
    Q_PROPERTY(bool isMarkReview MEMBER isMarkReview)
    Q_PROPERTY(bool isAnswered MEMBER isAnswered)
    Q_PROPERTY(bool isViewed MEMBER isViewed)
    Q_PROPERTY(QVariantList options READ optionsValue)
public:
    std::optional<qint64> questionBankId;
    std::optional<QString> question;                      // may hold HTML markup
    std::optional<qint64> answerId;                       // the right option's id
    QJsonValue submittedAnswerId = QJsonValue::Undefined; // any JSON value; never stored locally
    bool isMarkReview = false;
    bool isAnswered = false;
    bool isViewed = false;
    QList<OptionRes> options;

    static QuestionSetElementRes fromJson(const QJsonObject& object); // throws json::ParseError
    QJsonObject toJson() const;
    QString toJsonText() const;

    QVariant questionBankIdValue() const;
    QVariant questionValue() const;
    QVariant answerIdValue() const;
    QVariantList optionsValue() const;

    friend bool operator==(const QuestionSetElementRes&, const QuestionSetElementRes&) = default;
};
