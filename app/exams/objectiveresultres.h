#pragma once

// The result of an objective test with its leaderboard. Every number is the
// service's; the client only shows them. Every member may be absent.
#include "core/record.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

struct Leaderboard
{
    std::optional<QString> name;
    std::optional<qint64> receivedMarks;
    std::optional<qint64> rank;

    static const record::Description<Leaderboard>& fields();
    static Leaderboard fromJson(const QJsonObject& object) { return record::fromJson<Leaderboard>(object); }
    QString toJsonText() const { return record::toJsonText(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }

    friend bool operator==(const Leaderboard&, const Leaderboard&) = default;
};

struct ObjectiveResultRes
{
    std::optional<qint64> receivedMarks;
    std::optional<qint64> markPerQuestion;
    std::optional<qint64> totalQuestions;
    std::optional<qint64> attemptQuestions;
    std::optional<qint64> unattemptQuestions;
    std::optional<qint64> correctQuestions;
    std::optional<qint64> incorrectQuestions;
    std::optional<qint64> totalMarks;
    std::optional<qint64> percentage;
    std::optional<qint64> totalStudentAppreared; // the service's spelling
    std::optional<qint64> bestScore;
    std::optional<qint64> averageScore;
    std::optional<QList<Leaderboard>> leaderboard; // absent or null: none
    std::optional<qint64> rank;
    std::optional<QString> testDuration; // shown as they come
    std::optional<QString> timeTaken;
    std::optional<QString> testName;

    static const record::Description<ObjectiveResultRes>& fields();
    static ObjectiveResultRes fromJson(const QJsonObject& object)
    {
        return record::fromJson<ObjectiveResultRes>(object);
    }
    QJsonObject toJson() const { return record::toJson(*this); }
    QString toJsonText() const { return record::toJsonText(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }
    bool hasLeaderboard() const { return leaderboard.has_value(); }

    friend bool operator==(const ObjectiveResultRes&, const ObjectiveResultRes&) = default;
};

// The "data" of a result reply: a JSON object. Throws json::ParseError.
inline ObjectiveResultRes objectiveResultResFromJson(const QByteArray& text)
{
    return ObjectiveResultRes::fromJson(json::objectFrom(json::parseText(text)));
}
