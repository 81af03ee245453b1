/*
 * Keeps the signed-in user's lesson positions in memory, backed by a position store. Changing the
 * user empties the memory and starts a read that merges the stored rows back in. Recording a
 * position updates the memory first and then starts the write, so the strip and the lesson rows
 * need not wait for the database. Both paths end in refreshContinue(), which rebuilds the strip
 * and raises the revision. Database errors are logged here, and the lessons go on without the
 * stored place.
 */
#include "video/lessonprogressprovider.h"

#include "core/logcategories.h"
#include "kit/navigator.h"

#include <QDateTime>
#include <QPointer>
#include <algorithm>

namespace {

// The user and the position are taken by value because record() does not wait for this coroutine:
// they have to live on in it after record() has returned.
QCoro::Task<> saveQuietly(PositionStore& store, QString user, LessonPosition position)
{
    try {
        co_await store.save(std::move(user), std::move(position));
    } catch (const DatabaseError& e) {
        // A lost position only means the lesson opens earlier next time.
        qCWarning(lcDatabase).noquote() << "cannot keep the lesson position:" << e.message();
    }
}

} // namespace

LessonProgressProvider::LessonProgressProvider(QObject* parent)
    : QObject(parent), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{}

PositionStore& LessonProgressProvider::store()
{
    // Made on first use, when the folders of the run are known.
    if (!m_store)
        m_store = std::make_unique<PositionStore>(PositionStore::defaultPath());
    return *m_store;
}

void LessonProgressProvider::setUser(const QString& user)
{
    if (user == m_user)
        return;
    m_user = user;
    // Emptied and shown before the read starts, so the previous user's lessons are gone from the
    // strip while the new ones load.
    m_positions.clear();
    refreshContinue();
    reload();
}

QCoro::Task<> LessonProgressProvider::reload()
{
    // Raised even when nobody is signed in, so signing out also makes a read still under way drop
    // its rows.
    const int generation = ++m_generation;
    if (m_user.isEmpty())
        co_return;
    QPointer<LessonProgressProvider> self(this);
    QList<LessonPosition> rows;
    try {
        rows = co_await store().recent(m_user);
    } catch (const DatabaseError& e) {
        qCWarning(lcDatabase).noquote() << "cannot read the lesson positions:" << e.message();
    }
    // Another user signed in meanwhile: these rows are not theirs.
    if (!self || generation != m_generation)
        co_return;
    // A lesson played while the file was read is newer than its row there.
    for (const LessonPosition& row : rows) {
        // A row held in memory stays unless the stored one has a later stamp: 2000 in memory wins
        // over 1500 from the store.
        const auto known = m_positions.constFind(row.videoId);
        if (known == m_positions.cend() || known->updatedAtMs < row.updatedAtMs)
            m_positions.insert(row.videoId, row);
    }
    refreshContinue();
}

double LessonProgressProvider::progressOf(int videoId, int) const
{
    const auto it = m_positions.constFind(videoId);
    if (it == m_positions.cend())
        return 0;
    // A watched lesson stays at 1 even when it is played again from the beginning.
    return it->watched ? 1.0 : lessonprogress::share(it->positionMs, it->durationMs);
}

bool LessonProgressProvider::watchedOf(int videoId, int) const
{
    const auto it = m_positions.constFind(videoId);
    return it != m_positions.cend() && it->watched;
}

void LessonProgressProvider::openContinue(int row)
{
    if (row < 0 || row >= m_continue.rowCount())
        return;
    const ContinueLesson& lesson = m_continue.records().at(row);
    Navigator::instance()->push(QStringLiteral("CourseVideoPlayer"),
                                {{QStringLiteral("videoUrl"), lesson.videoUrl},
                                 {QStringLiteral("videoType"), lesson.videoType},
                                 {QStringLiteral("videoId"), lesson.videoId},
                                 {QStringLiteral("lessonTitle"), lesson.title},
                                 {QStringLiteral("thumbnail"), lesson.thumbnail}});
}

QCoro::Task<std::optional<LessonPosition>> LessonProgressProvider::find(qint64 videoId)
{
    if (m_user.isEmpty())
        co_return std::nullopt;
    try {
        // Awaited inside the try so that a failing read is caught here; the caller gets the same
        // empty result as for a lesson with no row.
        co_return co_await store().find(m_user, videoId);
    } catch (const DatabaseError& e) {
        qCWarning(lcDatabase).noquote() << "cannot read the lesson position:" << e.message();
    }
    co_return std::nullopt;
}

void LessonProgressProvider::record(LessonPosition position)
{
    if (m_user.isEmpty() || position.videoId <= 0)
        return;
    // Strictly rising stamps keep the strip's order certain within one millisecond.
    m_lastStamp = std::max(m_clock(), m_lastStamp + 1);
    // With a last stamp of 1000, a clock that still says 1000, or was set back to 900, gives 1001.
    position.updatedAtMs = m_lastStamp;
    position.watched = position.watched || lessonprogress::countsAsWatched(position.positionMs, position.durationMs);
    const auto known = m_positions.constFind(position.videoId);
    // Once watched, a lesson stays watched: a later position near the start does not clear the
    // mark.
    if (known != m_positions.cend())
        position.watched = position.watched || known->watched;
    m_positions.insert(position.videoId, position);
    refreshContinue();
    saveQuietly(store(), m_user, position);
}

void LessonProgressProvider::refreshContinue()
{
    // The hash has no order of its own, so the rows are sorted with the latest stamp first before
    // the strip takes its share.
    QList<LessonPosition> rows = m_positions.values();
    std::sort(rows.begin(), rows.end(),
              [](const LessonPosition& a, const LessonPosition& b) { return a.updatedAtMs > b.updatedAtMs; });
    QList<ContinueLesson> lessons;
    for (const LessonPosition& row : rows) {
        if (lessons.size() == kContinueCount)
            break;
        lessons.append({row.title, row.videoId, row.videoType, row.thumbnail, row.videoUrl,
                        row.watched ? 1.0 : lessonprogress::share(row.positionMs, row.durationMs), row.watched});
    }
    m_continue.setRecords(lessons);
    // Raised before the signal, so bindings that re-read on it see a new number and ask for their
    // progress again.
    ++m_revision;
    emit progressChanged();
}
