#pragma once

// The result of an objective test with its leaderboard. Every number is the
// service's; the client only shows them. Every member may be absent.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct Leaderboard
{
    Q_GADGET
    QML_VALUE_TYPE(leaderboard)
    Q_PROPERTY(QVariant name READ nameValue)
    Q_PROPERTY(QVariant receivedMarks READ receivedMarksValue)
    Q_PROPERTY(QVariant rank READ rankValue)
public:
    std::optional<QString> name;
    std::optional<qint64> receivedMarks;
    std::optional<qint64> rank;

    static Leaderboard fromJson(const QJsonObject& object); // throws json::ParseError
    QString toJsonText() const;

    QVariant nameValue() const;
    QVariant receivedMarksValue() const;
    QVariant rankValue() const;

    friend bool operator==(const Leaderboard&, const Leaderboard&) = default;
};

struct ObjectiveResultRes
{
    Q_GADGET
    QML_VALUE_TYPE(objectiveResultRes)
    Q_PROPERTY(QVariant receivedMarks READ receivedMarksValue)
    Q_PROPERTY(QVariant markPerQuestion READ markPerQuestionValue)
    Q_PROPERTY(QVariant totalQuestions READ totalQuestionsValue)
    Q_PROPERTY(QVariant attemptQuestions READ attemptQuestionsValue)
    Q_PROPERTY(QVariant unattemptQuestions READ unattemptQuestionsValue)
    Q_PROPERTY(QVariant correctQuestions READ correctQuestionsValue)
    Q_PROPERTY(QVariant incorrectQuestions READ incorrectQuestionsValue)
    Q_PROPERTY(QVariant totalMarks READ totalMarksValue)
    Q_PROPERTY(QVariant percentage READ percentageValue)
    Q_PROPERTY(QVariant totalStudentAppreared READ totalStudentApprearedValue)
    Q_PROPERTY(QVariant bestScore READ bestScoreValue)
    Q_PROPERTY(QVariant averageScore READ averageScoreValue)
    Q_PROPERTY(QVariantList leaderboard READ leaderboardValue)
    Q_PROPERTY(bool hasLeaderboard READ hasLeaderboard)
    Q_PROPERTY(QVariant rank READ rankValue)
    Q_PROPERTY(QVariant testDuration READ testDurationValue)
    Q_PROPERTY(QVariant timeTaken READ timeTakenValue)
    Q_PROPERTY(QVariant testName READ testNameValue)
public:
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

    static ObjectiveResultRes fromJson(const QJsonObject& object); // throws json::ParseError
    QJsonObject toJson() const;
    QString toJsonText() const;

    QVariant receivedMarksValue() const;
    QVariant markPerQuestionValue() const;
    QVariant totalQuestionsValue() const;
    QVariant attemptQuestionsValue() const;
    QVariant unattemptQuestionsValue() const;
    QVariant correctQuestionsValue() const;
    QVariant incorrectQuestionsValue() const;
    QVariant totalMarksValue() const;
    QVariant percentageValue() const;
    QVariant totalStudentApprearedValue() const;
    QVariant bestScoreValue() const;
    QVariant averageScoreValue() const;
    QVariantList leaderboardValue() const;
    bool hasLeaderboard() const { return leaderboard.has_value(); }
    QVariant rankValue() const;
    QVariant testDurationValue() const;
    QVariant timeTakenValue() const;
    QVariant testNameValue() const;

    friend bool operator==(const ObjectiveResultRes&, const ObjectiveResultRes&) = default;
};

// The "data" of a result reply: a JSON object. Throws json::ParseError.
ObjectiveResultRes objectiveResultResFromJson(const QByteArray& text);
