#pragma once

#include "kit/holders.h"
#include "kit/recordmodel.h"
#include "store/positionstore.h"
#include "video/lessonprogress.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// Where the signed-in user left each lesson: what the lesson rows show
// (watched, or how far), the home's "Continue" strip (the last five lessons)
// and where a playing page opens. Positions are the user's own: the root says
// who is signed in, and a signed-out user has none.
class LessonProgressProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(RecordModelBase* continueLessons READ continueLessons CONSTANT)
    // Bumped whenever any lesson's progress changes, so rows re-read theirs.
    Q_PROPERTY(int revision READ revision NOTIFY progressChanged)
public:
    static constexpr int kContinueCount = 5;

    // No default: QML must take the root's holder through create().
    explicit LessonProgressProvider(QObject* parent);
    static LessonProgressProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<LessonProgressProvider>(); }

    RecordModelBase* continueLessons() { return &m_continue; }
    const RecordModel<ContinueLesson>& continueModel() const { return m_continue; }
    int revision() const { return m_revision; }
    QString user() const { return m_user; }

    // The signed-in user's key (empty: nobody); loads that user's lessons.
    void setUser(const QString& user);
    QCoro::Task<> reload();

    // 0 to 1: how far the lesson was played; 1 once watched. A binding hands
    // in `revision` as well, which makes it follow every change.
    Q_INVOKABLE double progressOf(int videoId, int revision = 0) const;
    Q_INVOKABLE bool watchedOf(int videoId, int revision = 0) const;
    // Opens the strip's lesson at `row` on the lesson page, which resumes it.
    Q_INVOKABLE void openContinue(int row);

    // The stored place of a lesson, read after every write started before.
    QCoro::Task<std::optional<LessonPosition>> find(qint64 videoId);
    // Keeps where the lesson is now (written on the store's worker thread).
    void record(LessonPosition position);

    // The clock of the writes (milliseconds since the epoch); tests set their own.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

signals:
    void progressChanged();

private:
    PositionStore& store();
    void refreshContinue();

    QString m_user;
    int m_generation = 0;
    int m_revision = 0;
    QHash<qint64, LessonPosition> m_positions;
    RecordModel<ContinueLesson> m_continue;
    std::unique_ptr<PositionStore> m_store;
    std::function<qint64()> m_clock;
    qint64 m_lastStamp = 0;
};
