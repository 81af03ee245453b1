#pragma once

#include "db.h"
#include "demo/media.h"

#include <QMap>

namespace demo {

constexpr qint64 minute = 60;
constexpr qint64 hour = 3600;
constexpr qint64 day = 24 * hour;

// What the parts of the demo share while they are written: the database, the media maker,
// the seeding time and the ids handed out so far.
struct Seeder
{
    Seeder(Db& db, Media& media, qint64 now) : db(db), media(media), now(now) {}

    Db& db;
    Media& media;
    qint64 now; // seeding time, whole hour: the demo schedule is laid out around it
    qint64 student = 0, teacher = 0, staff = 0;
    QList<qint64> classmates;
    QMap<QString, qint64> courses, subjects, topics;
    // One short clip stands behind every demo video, to keep seeding fast.
    std::vector<Media::VideoFile> clip;
    int videoCount = 0;

    qint64 insert(const std::string& sql, const Params& params) { return db.exec(sql, params); }
    // A video with its files. Hosted videos carry a code of the video host; the others a
    // YouTube address whose id the service's own player endpoint answers.
    qint64 addVideo(const QString& title, bool hosted, const std::vector<Media::VideoFile>& files,
                    const QString& thumbnail);
};

void seedAccounts(Seeder& s);
void seedHome(Seeder& s);
void seedCourses(Seeder& s);
void seedTests(Seeder& s);
void seedDoubts(Seeder& s);
void seedLive(Seeder& s);
// The always-live objective tests; also added to a demo folder made before they existed.
void seedRollingTests(Db& db, Media& media);

} // namespace demo
