// Demo courses with subjects, topics, video lessons and PDF notes, and who holds them.
#include "demo/seeder.h"

#include <QSize>

namespace demo {
namespace {

// Builds the course catalogue from a fixed table and enrols the demo users in it. seedCourses
// walks the table from course to subject to topic, inserting each parent before its children
// because they store its id, and gives each topic two videos and, through addNotes, two PDFs. The
// new ids are kept in the Seeder under course key, subject title and topic title, where the later
// seeders find them. The enrolments at the end need the user ids from seedAccounts, so that has to
// run first.
struct TopicData
{
    const char* title;
    const char* closedTab = nullptr; // "course_video" or "course_pdf"
    // Read only when closedTab is set, and stored on the closed tab alone.
    const char* closedMessage = nullptr;
};
struct SubjectData
{
    const char* title;
    std::vector<TopicData> topics;
};
struct CourseData
{
    // The key names the image file and is the handle for s.courses; enrolments and live classes
    // look courses up by it, so changing it means changing them too.
    const char *key, *title;
    // Stored as kind_id; the values used are among the ids that seedHome gives to course_kinds.
    int kind;
    // A QVariant so that it can be empty: the maths course stores NULL where the others store a
    // number of days.
    QVariant validityDays;
    QColor color;
    std::vector<SubjectData> subjects;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order of the entries decides the sort numbers. Subject and topic titles must be unique
// across all courses, because they are used as lookup keys and, as slugs, in file names; a
// repeated title would replace the earlier id.
const std::vector<CourseData>& catalogue()
{
    static const std::vector<CourseData> courses = {
        {"physics",
         "Physics Foundation",
         1,
         365,
         QColor(0x2a6900),
         {{"Mechanics",
           {{"Laws of Motion"},
            {"Work and Energy", "course_pdf", "Notes for this topic are added after the live class."}}},
          {"Optics", {{"Reflection"}, {"Refraction"}}}}},
        {"chemistry",
         "Chemistry for Engineering Entrance",
         2,
         180,
         QColor(0x1565c0),
         {{"Physical Chemistry", {{"Mole Concept"}, {"Chemical Equilibrium"}}},
          {"Organic Chemistry",
           {{"Hydrocarbons"}, {"Isomerism", "course_video", "Videos for this topic are being recorded."}}}}},
        {"maths",
         "Mathematics Crash Course",
         2,
         QVariant(),
         QColor(0xef6c00),
         {{"Algebra", {{"Quadratic Equations"}, {"Sequences and Series"}}},
          {"Calculus", {{"Limits"}, {"Derivatives"}}}}},
        {"biology",
         "Biology for Medical Entrance",
         3,
         365,
         QColor(0xad1457),
         {{"Botany", {{"Plant Cells"}, {"Photosynthesis"}}}}},
    };
    return courses;
}

// Works on its own copy of the text. Only spaces are replaced, so "Work and Energy" becomes
// "work-and-energy", while punctuation would pass into the file name unchanged.
QString slug(QString text)
{
    return text.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

// The key is the topic's slug and serves only for file names; topic and subject are the readable
// titles printed in the documents. Each PDF section is a heading, a list of paragraphs and a list
// of table rows, either of which may be empty.
void addNotes(Seeder& s, qint64 topicId, const QString& subject, const QString& topic, const QString& key)
{
    const QString notes = s.media.pdf(
        QStringLiteral("notes/%1-notes.pdf").arg(key), topic + QStringLiteral(" — Notes"),
        {{QStringLiteral("Overview"),
          {QStringLiteral("These notes summarise %1, part of %2. Read them after the lecture and before the "
                          "weekly quiz.")
               .arg(topic, subject),
           QStringLiteral("Work through every solved example yourself before looking at the solution.")},
          {}},
         {QStringLiteral("Key points"),
          {},
          {{QStringLiteral("Idea"), QStringLiteral("What to remember")},
           {QStringLiteral("Definition"), QStringLiteral("State it in your own words")},
           {QStringLiteral("Formula"), QStringLiteral("Write the units of every quantity")},
           {QStringLiteral("Common mistake"), QStringLiteral("Mixing up signs and directions")}}}});
    const QString practice
        = s.media.pdf(QStringLiteral("notes/%1-practice.pdf").arg(key), topic + QStringLiteral(" — Practice Sheet"),
                      {{QStringLiteral("Questions"),
                        {QStringLiteral("1. Explain the main idea of %1 with an example from daily life.").arg(topic),
                         QStringLiteral("2. Solve the three numerical problems from the lecture again without notes."),
                         QStringLiteral("3. Write down two questions you still have and ask them as doubts.")},
                        {}}});
    // The notes come first, may be downloaded and have no outside address.
    s.insert(
        "INSERT INTO notes(topic_id, title, path, is_downloadable, other_site_url, sort) VALUES(?, ?, ?, 1, NULL, 1)",
        {topicId, topic + QStringLiteral(" notes"), notes});
    // The practice sheet may be read but not kept.
    s.insert(
        "INSERT INTO notes(topic_id, title, path, is_downloadable, other_site_url, sort) VALUES(?, ?, ?, 0, ?, 2)",
        {topicId, topic + QStringLiteral(" practice sheet"), practice, QStringLiteral("https://example.com/practice")});
}

} // namespace

void seedCourses(Seeder& s)
{
    int sort = 0;
    for (const CourseData& course : catalogue()) {
        const QString key = QLatin1String(course.key);
        const QString image
            = s.media.picture(QStringLiteral("courses/%1.jpg").arg(key), QString::fromUtf8(course.title),
                              QStringLiteral("Qor Learning"), course.color, QSize(600, 400), Media::Shape::Cropped);
        // The counter is raised before use, so courses are numbered from 1 in table order.
        const qint64 courseId
            = s.insert("INSERT INTO courses(kind_id, title, image, validity_days, sort) "
                       "VALUES(?, ?, ?, ?, ?)",
                       {course.kind, QString::fromUtf8(course.title), image, course.validityDays, ++sort});
        s.courses[key] = courseId;
        int subjectSort = 0;
        for (const SubjectData& subject : course.subjects) {
            const QString subjectTitle = QString::fromUtf8(subject.title);
            // Values in braces are evaluated from left to right, so the picture sees subjectSort
            // before it is raised. The first subject gets darker(110) and sort 1, the second
            // darker(130) and sort 2. Moving the increment ahead of the picture would shift the
            // shades.
            const qint64 subjectId
                = s.insert("INSERT INTO subjects(course_id, title, image, sort) VALUES(?, ?, ?, ?)",
                           {courseId, subjectTitle,
                            s.media.picture(QStringLiteral("subjects/%1.png").arg(slug(subjectTitle)), subjectTitle,
                                            QString(), course.color.darker(110 + 20 * subjectSort), QSize(256, 256)),
                            ++subjectSort});
            s.subjects[subjectTitle] = subjectId;
            int topicSort = 0;
            for (const TopicData& topic : subject.topics) {
                const QString title = QString::fromUtf8(topic.title);
                const QString topicKey = slug(title);
                // Same left-to-right order as for subjects: the first topic gets lighter(110) and
                // sort 1, the second lighter(125) and sort 2.
                const qint64 topicId
                    = s.insert("INSERT INTO topics(subject_id, title, image, sort) VALUES(?, ?, ?, ?)",
                               {subjectId, title,
                                s.media.picture(QStringLiteral("topics/%1.png").arg(topicKey), title, subjectTitle,
                                                course.color.lighter(110 + 15 * topicSort), QSize(256, 256)),
                                ++topicSort});
                s.topics[title] = topicId;
                // Topics with nothing closed get no tab rows at all.
                if (topic.closedTab) {
                    // Any closedTab value other than "course_video" closes the Notes tab, so a
                    // misspelt key would do that too.
                    const bool videosClosed = QLatin1String(topic.closedTab) == QLatin1String("course_video");
                    // Writes both tabs, with opposite statuses. For "Work and Energy" videosClosed
                    // is false: Videos gets status true and no message, Notes gets status false
                    // and the message. The column name is spelled "lable" in the statement and
                    // must match the table.
                    s.insert("INSERT INTO topic_tabs(topic_id, key, lable, status, message, sort) VALUES "
                             "(?, 'course_video', 'Videos', ?, ?, 1), (?, 'course_pdf', 'Notes', ?, ?, 2)",
                             {topicId, !videosClosed, videosClosed ? QString::fromUtf8(topic.closedMessage) : QString(),
                              topicId, videosClosed,
                              videosClosed ? QString() : QString::fromUtf8(topic.closedMessage)});
                }
                const QString lectureTitle = title + QStringLiteral(" — Lecture");
                const QString revisionTitle = title + QStringLiteral(" — Quick Revision");
                // Lecture and revision share the same clip and differ in title, thumbnail and the
                // second argument, which seedLive fills from its hosted field.
                const qint64 lecture = s.addVideo(
                    lectureTitle, true, s.clip,
                    s.media.picture(QStringLiteral("thumbnails/%1-lecture.jpg").arg(topicKey), lectureTitle,
                                    subjectTitle, course.color, QSize(640, 360), Media::Shape::Cropped));
                const qint64 revision = s.addVideo(
                    revisionTitle, false, s.clip,
                    s.media.picture(QStringLiteral("thumbnails/%1-revision.jpg").arg(topicKey), revisionTitle,
                                    subjectTitle, course.color.darker(130), QSize(640, 360), Media::Shape::Cropped));
                s.insert("INSERT INTO topic_videos(topic_id, video_id, sort) VALUES(?, ?, 1), (?, ?, 2)",
                         {topicId, lecture, topicId, revision});
                // Runs for topics with a closed tab as well; the closed state lives in topic_tabs
                // alone.
                addNotes(s, topicId, subjectTitle, title, topicKey);
            }
        }
    }

    // Everyone holds the first three courses; the biology course is in the catalogue only.
    const QList<qint64> everyone = QList<qint64>{s.student, s.teacher} + s.classmates;
    // One statement adds three enrolments per user: physics for 200 days, chemistry for 45 and
    // maths without an end. Expiry is set here directly and not derived from the course's
    // validity_days. The staff account is not in the list and gets physics alone, for 30 days,
    // below.
    for (const qint64 user : everyone) {
        s.insert("INSERT INTO enrolments(user_id, course_id, expires_at) VALUES(?, ?, ?), (?, ?, ?), (?, ?, NULL)",
                 {user, s.courses[QStringLiteral("physics")], s.now + 200 * day, user,
                  s.courses[QStringLiteral("chemistry")], s.now + 45 * day, user, s.courses[QStringLiteral("maths")]});
    }
    s.insert("INSERT INTO enrolments(user_id, course_id, expires_at) VALUES(?, ?, ?)",
             {s.staff, s.courses[QStringLiteral("physics")], s.now + 30 * day});
}

} // namespace demo
