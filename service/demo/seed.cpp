/*
 * Fills an empty database with the demo or, when the demo_anchor setting shows that it is already
 * there, moves its stored times forward and adds the rolling tests if there are none. The anchor
 * is the whole hour the times were laid out around; seeding writes it and each move rewrites it. A
 * database with users but no anchor is left alone.
 */
#include "demo/seed.h"

#include "demo/seeder.h"
#include "log.h"
#include "service.h"
#include "serviceclock.h"

#include <QElapsedTimer>

namespace demo {

qint64 Seeder::addVideo(const QString& title, bool hosted, const std::vector<Media::VideoFile>& files,
                        const QString& thumbnail)
{
    const int number = ++videoCount;
    // The first hosted video ends in 000000000001 and a first YouTube one is qorDemo0001, eleven
    // characters like a real YouTube id. Both kinds share one counter, so numbers never repeat
    // within a seeding.
    const QString code = hosted ? QStringLiteral("c0ffee00-0000-4000-8000-%1").arg(number, 12, 10, QLatin1Char('0'))
                                : QStringLiteral("qorDemo%1").arg(number, 4, 10, QLatin1Char('0'));
    const QString url = hosted ? code : QStringLiteral("https://www.youtube.com/watch?v=") + code;
    const qint64 id
        = insert("INSERT INTO videos(title, video_type, code, video_url, thumbnail, duration_seconds) "
                 "VALUES(?, ?, ?, ?, ?, 3)",
                 {title, hosted ? QStringLiteral("bunny_cdn") : QStringLiteral("youtube"), code, url, thumbnail});
    for (const Media::VideoFile& file : files)
        insert("INSERT INTO video_files(video_id, quality, container, path) VALUES(?, ?, ?, ?)",
               {id, file.quality, file.container, file.path});
    return id;
}

namespace {

// Every time in the demo, so that moving them all keeps the demo's story intact. Rolling tests
// hold offsets from the present, not times, and stay as they are.
const char* const timeColumns[][2] = {
    {"users", "created_at"},
    {"enrolments", "expires_at"},
    {"exams", "start_at"},
    {"exams", "end_at"},
    {"exams", "result_at"},
    {"objective_submissions", "submitted_at"},
    {"answer_copies", "uploaded_at"},
    {"offline_tests", "exam_date"},
    {"doubts", "created_at"},
    {"doubts", "updated_at"},
    {"doubt_replies", "created_at"},
    {"live_classes", "start_at"},
    {"live_classes", "end_at"},
    {"chat_messages", "created_at"},
};

void moveSchedule(Db& db, qint64 anchor, qint64 now)
{
    // Zero when the service restarts within the same hour, negative when the clock has gone back;
    // neither moves anything.
    const qint64 delta = now - anchor;
    if (delta <= 0)
        return;
    // The times and the anchor change together. If only some columns moved, the next start would
    // add the same delta to them again.
    db.transaction([&] {
        for (const auto& column : timeColumns)
            db.exec(std::string("UPDATE ") + column[0] + " SET " + column[1] + " = " + column[1] + " + ? WHERE "
                        + column[1] + " IS NOT NULL" + (column[0] == std::string("exams") ? " AND rolling = 0" : ""),
                    {delta});
        db.exec("UPDATE settings SET value = ? WHERE key = 'demo_anchor'", {QString::number(now)});
    });
    servicelog::write(QStringLiteral("demo schedule moved forward by %1 hours").arg(delta / hour));
}

} // namespace

void seed(Service& service)
{
    Db& db = service.db;
    // Rounded down to the hour, so 10:47 counts as 10:00.
    const qint64 now = serviceclock::now() / hour * hour;
    if (const auto anchor = db.one("SELECT value FROM settings WHERE key = 'demo_anchor'")) {
        moveSchedule(db, anchor->text("value").toLongLong(), now);
        if (!db.one("SELECT 1 FROM exams WHERE rolling = 1")) {
            Media media(service.files.root(), service.options.mediaCacheDir);
            db.transaction([&] { seedRollingTests(db, media); });
            servicelog::write(QStringLiteral("always-live demo tests added"));
        }
        return;
    }
    // Users without an anchor mean that the data did not come from here.
    if (db.one("SELECT 1 FROM users LIMIT 1")) {
        servicelog::write(QStringLiteral("the data folder already holds other data; demo data not added"));
        return;
    }

    QElapsedTimer timer;
    timer.start();
    Media media(service.files.root(), service.options.mediaCacheDir);
    Seeder s{db, media, now};
    // Encoded before the transaction opens, so the database is not held while ffmpeg runs.
    s.clip = media.clip(QStringLiteral("lesson"), QStringLiteral("testsrc2"), 440);
    // Order matters: the tests use the account and course ids kept in `s`, and the rolling tests
    // look up courses by title. The anchor joins the same transaction as the data it describes.
    db.transaction([&] {
        seedAccounts(s);
        seedHome(s);
        seedCourses(s);
        seedTests(s);
        seedRollingTests(db, media);
        seedDoubts(s);
        seedLive(s);
        db.exec("INSERT INTO settings(key, value) VALUES('demo_anchor', ?)", {QString::number(now)});
    });
    // Passwords stay out of the log; service/README.md lists them.
    servicelog::write(QStringLiteral("demo data ready in %1 ms: student 9876543210, teacher 9876543211, "
                                     "role 3 9876543212 (passwords in service/README.md)")
                          .arg(timer.elapsed()));
}

} // namespace demo
