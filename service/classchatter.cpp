/*
 * A background thread waits out one period at a time and after it posts a round: one chat message
 * for each class that is live and has a teacher. The destructor raises stopping_, wakes the thread
 * and joins it. The thread works on a reference to the service, which therefore has to outlive the
 * chatter.
 */
#include "classchatter.h"

#include "log.h"
#include "service.h"
#include "serviceclock.h"

#include <QStringList>

#include <chrono>
#include <exception>

namespace {

const QStringList& lines()
{
    static const QStringList list = {
        QStringLiteral("Good to see you all. Ask your questions here at any time."),
        QStringLiteral("Write the formula down before we use it."),
        QStringLiteral("Is everyone able to hear me clearly?"),
        QStringLiteral("Try the next step yourself, then check it with me."),
        QStringLiteral("Good question. We will come back to it in five minutes."),
        QStringLiteral("Remember to revise this topic before the weekly test."),
    };
    return list;
}

} // namespace

ClassChatter::ClassChatter(Service& service, int periodSeconds) : service_(service)
{
    thread_ = std::thread([this, periodSeconds] { run(periodSeconds); });
}

ClassChatter::~ClassChatter()
{
    {
        // Under the mutex, the change cannot fall between the thread's look at stopping_ and its
        // going to sleep; the wake-up would then be lost and join() held up for the rest of the
        // period.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

int ClassChatter::postRound(Service& service, int round)
{
    const qint64 now = serviceclock::now();
    // The remainder starts the list over: with six lines, round 7 takes index 1.
    const QString line = lines().at(round % lines().size());
    int posted = 0;
    for (const Row& live : service.db.query("SELECT id, teacher_id FROM live_classes WHERE start_at <= ?1 AND "
                                            "end_at > ?1 AND teacher_id IS NOT NULL",
                                            {now})) {
        service.db.exec("INSERT INTO chat_messages(class_id, user_id, message, created_at) VALUES(?, ?, ?, ?)",
                        {live.integer("id"), live.integer("teacher_id"), line, now});
        ++posted;
    }
    return posted;
}

void ClassChatter::run(int periodSeconds)
{
    std::unique_lock lock(mutex_);
    for (int round = 0;; ++round) {
        if (wake_.wait_for(lock, std::chrono::seconds(periodSeconds), [this] { return stopping_; }))
            return;
        // An exception that left the thread's function would end the process.
        try {
            postRound(service_, round);
        } catch (const std::exception& failure) {
            servicelog::write(QStringLiteral("class chatter: %1").arg(QString::fromUtf8(failure.what())));
        }
    }
}
