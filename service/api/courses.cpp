// Courses, their subjects and topics, and a topic's videos and notes.
#include "api/endpoints.h"
#include "api/enrolment.h"
#include "context.h"
#include "db.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr qint64 day = 24 * 3600;

// Courses with the user's days left; "remaning_days" is null where the user holds no
// enrolment or the enrolment never ends.
QJsonArray courseList(Context& c, const std::string& where, const Params& params)
{
    // The user id goes first because the join's placeholder precedes those in the caller's where
    // text. Swapping them would bind the caller's value as the user.
    Params all{c.user().id};
    all.insert(all.end(), params.begin(), params.end());
    QJsonArray list;
    // The user is matched in the ON clause, not in WHERE, so courses without an enrolment stay in
    // the result with a null "enrolled". The where text is joined into the SQL as it is; values
    // belong in params.
    for (const Row& row :
         c.db().query("SELECT c.id, c.title, c.validity_days, c.image, e.user_id AS enrolled, e.expires_at "
                      "FROM courses c LEFT JOIN enrolments e ON e.course_id = c.id AND e.user_id = ? "
                          + where + " ORDER BY c.sort, c.id",
                      all)) {
        QJsonValue remaining = QJsonValue::Null;
        // Seconds are rounded up to whole days: 1 second left gives (1 + 86399) / 86400 = 1, and
        // 86401 seconds give 2. An enrolment that has run out gives 0, with qMax holding back
        // negative numbers.
        if (!row.isNull("enrolled") && !row.isNull("expires_at"))
            remaining = qMax<qint64>(0, (row.integer("expires_at") - c.now + day - 1) / day);
        list.append(QJsonObject{{QStringLiteral("id"), row.integer("id")},
                                {QStringLiteral("title"), row.text("title")},
                                {QStringLiteral("course_validity"), row.json("validity_days")},
                                {QStringLiteral("remaning_days"), remaining},
                                {QStringLiteral("image"), c.fileUrl(row.text("image"))}});
    }
    return list;
}

// The condition keeps just the courses with an enrolment row and does not look at its end, so an
// expired course is still listed, with 0 days left.
Reply userCourses(Context& c)
{
    return Reply::ok(courseList(c, "WHERE e.user_id IS NOT NULL", {}));
}

// Looking up the category first separates an unknown one, which fails, from a known one without
// courses, which succeeds with an empty list and its own message.
Reply categoryCourses(Context& c)
{
    const qint64 kind = c.form.requiredInt(QStringLiteral("course_type"));
    if (!c.db().one("SELECT 1 FROM course_kinds WHERE id = ?", {kind}))
        return Reply::fail(QStringLiteral("Course category not found."));
    const QJsonArray list = courseList(c, "WHERE c.kind_id = ?", {kind});
    return Reply::ok(list,
                     list.isEmpty() ? QStringLiteral("No courses in this category yet.") : QStringLiteral("Success"));
}

// The query must return columns named id, title and image; idKey only changes the name under which
// the id is sent.
QJsonArray pictureList(Context& c, const std::string& sql, const Params& params, const char* idKey)
{
    QJsonArray list;
    for (const Row& row : c.db().query(sql, params))
        list.append(QJsonObject{{QLatin1String(idKey), row.integer("id")},
                                {QStringLiteral("title"), row.text("title")},
                                {QStringLiteral("image"), c.fileUrl(row.text("image"))}});
    return list;
}

Reply courseSubjects(Context& c)
{
    const qint64 courseId = c.form.requiredInt(QStringLiteral("course_id"));
    // The result is not used, so a refusal has to leave this handler as an exception. Keep the
    // call ahead of the query, which itself filters by course and not by user.
    enrolment::requireCourse(c, courseId);
    return Reply::ok(pictureList(c, "SELECT id, title, image FROM subjects WHERE course_id = ? ORDER BY sort, id",
                                 {courseId}, "subject_id"));
}

Reply subjectTopics(Context& c)
{
    const qint64 courseId = c.form.requiredInt(QStringLiteral("course_id"));
    const qint64 subjectId = c.form.requiredInt(QStringLiteral("subject_id"));
    // The query below filters on the subject alone, so the course_id sent by the client matters
    // only to this check.
    enrolment::requireSubject(c, courseId, subjectId);
    return Reply::ok(pictureList(c, "SELECT id, title, image FROM topics WHERE subject_id = ? ORDER BY sort, id",
                                 {subjectId}, "topic_id"));
}

// The order belongs to the link row in topic_videos, so one video can stand at different places in
// different topics; the video id settles equal sort values. The thumbnail goes through fileUrl,
// while video_url is sent as stored.
QJsonArray topicVideos(Context& c, qint64 topicId)
{
    QJsonArray list;
    for (const Row& row : c.db().query("SELECT v.id, v.title, v.video_type, v.thumbnail, v.video_url "
                                       "FROM topic_videos t JOIN videos v ON v.id = t.video_id "
                                       "WHERE t.topic_id = ? ORDER BY t.sort, v.id",
                                       {topicId}))
        list.append(QJsonObject{{QStringLiteral("title"), row.text("title")},
                                {QStringLiteral("video_id"), row.integer("id")},
                                {QStringLiteral("video_type"), row.text("video_type")},
                                {QStringLiteral("thumbnail"), c.fileUrl(row.text("thumbnail"))},
                                {QStringLiteral("video_url"), row.text("video_url")}});
    return list;
}

// A note can carry a path, which goes through fileUrl, and an address on another site, which does
// not; both are sent side by side.
QJsonArray topicNotes(Context& c, qint64 topicId)
{
    QJsonArray list;
    for (const Row& row : c.db().query("SELECT id, title, path, is_downloadable, other_site_url FROM notes "
                                       "WHERE topic_id = ? ORDER BY sort, id",
                                       {topicId}))
        list.append(QJsonObject{{QStringLiteral("pdf_id"), row.integer("id")},
                                {QStringLiteral("pdf_title"), row.text("title")},
                                {QStringLiteral("is_downloadable"), row.integer("is_downloadable")},
                                {QStringLiteral("local_file_url"), c.fileUrl(row.text("path"))},
                                {QStringLiteral("other_site_url"), row.json("other_site_url")}});
    return list;
}

Reply courseContent(Context& c)
{
    const qint64 courseId = c.form.requiredInt(QStringLiteral("course_id"));
    const qint64 subjectId = c.form.requiredInt(QStringLiteral("subject_id"));
    const qint64 topicId = c.form.requiredInt(QStringLiteral("topic_id"));
    enrolment::requireSubject(c, courseId, subjectId);
    // Ties the topic to the subject checked just above. topicVideos and topicNotes filter on the
    // topic id alone, so without this a client could pair a permitted subject with a topic from
    // elsewhere.
    if (!c.db().one("SELECT 1 FROM topics WHERE id = ? AND subject_id = ?", {topicId, subjectId}))
        return Reply::fail(QStringLiteral("Topic not found in this subject."));

    Rows tabs = c.db().query("SELECT key, lable, status, message FROM topic_tabs WHERE topic_id = ? "
                             "ORDER BY sort, key",
                             {topicId});
    QJsonArray tabList;
    // A topic without tab rows gets both standard tabs, open. Once it has any row, both start
    // closed and each needs an open row of its own: with a single open course_video row,
    // course_pdf is sent as null.
    bool videosOpen = tabs.empty(), notesOpen = tabs.empty();
    if (tabs.empty()) {
        tabList = {QJsonObject{{"lable", "Videos"}, {"key", "course_video"}, {"status", true}, {"message", ""}},
                   QJsonObject{{"lable", "Notes"}, {"key", "course_pdf"}, {"status", true}, {"message", ""}}};
    }
    for (const Row& tab : tabs) {
        // Any status but 0 counts as open. A closed tab is still listed, so its label and message
        // reach the client even though its material does not.
        const bool open = tab.integer("status") != 0;
        videosOpen = videosOpen || (open && tab.text("key") == QLatin1String("course_video"));
        notesOpen = notesOpen || (open && tab.text("key") == QLatin1String("course_pdf"));
        tabList.append(QJsonObject{{QStringLiteral("lable"), tab.text("lable")},
                                   {QStringLiteral("key"), tab.text("key")},
                                   {QStringLiteral("status"), open},
                                   {QStringLiteral("message"), tab.text("message")}});
    }
    // A closed tab's material is not handed out at all.
    return Reply::ok(QJsonObject{
        {QStringLiteral("tab_type"), tabList},
        {QStringLiteral("course_video"), videosOpen ? QJsonValue(topicVideos(c, topicId)) : QJsonValue::Null},
        {QStringLiteral("course_pdf"), notesOpen ? QJsonValue(topicNotes(c, topicId)) : QJsonValue::Null},
    });
}

} // namespace

// The flag that the sign-in endpoints set to false is left at its default here. courseList depends
// on c.user(), so its two handlers need a signed-in user.
std::vector<Endpoint> courseEndpoints()
{
    return {
        {"/user-courses", userCourses},      {"/user-dashboard-content", categoryCourses},
        {"/course-subject", courseSubjects}, {"/subject-topic", subjectTopics},
        {"/course-content", courseContent},
    };
}
