#pragma once

// One question of an objective test and its answer options, as the service
// sends them and as the local test store gives them back.
#include "core/record.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

struct OptionRes
{
    std::optional<qint64> questionBankOptionId;
    std::optional<QString> key;   // stored, never shown
    std::optional<QString> value; // the option text
    bool isSelected = false;

    QString optionText() const { return value.value_or(QString()); }

    static const record::Description<OptionRes>& fields();
    static OptionRes fromJson(const QJsonObject& object) { return record::fromJson<OptionRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QString toJsonText() const { return record::toJsonText(*this); } // the service's keys in its order
    QVariantMap toVariant() const { return record::toVariant(*this); }

    friend bool operator==(const OptionRes&, const OptionRes&) = default;
};

struct QuestionSetElementRes
{
    std::optional<qint64> questionBankId;
    std::optional<QString> question;                      // may hold HTML markup
    std::optional<qint64> answerId;                       // the right option's id
    QJsonValue submittedAnswerId = QJsonValue::Undefined; // any JSON value; never stored locally
    bool isMarkReview = false;
    bool isAnswered = false;
    bool isViewed = false;
    QList<OptionRes> options;

    static const record::Description<QuestionSetElementRes>& fields();
    static QuestionSetElementRes fromJson(const QJsonObject& object)
    {
        return record::fromJson<QuestionSetElementRes>(object);
    }
    QJsonObject toJson() const { return record::toJson(*this); }
    QString toJsonText() const { return record::toJsonText(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }

    friend bool operator==(const QuestionSetElementRes&, const QuestionSetElementRes&) = default;
};
