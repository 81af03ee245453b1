// Live classes: the three lists and the chat of a class.
#include "api/endpoints.h"
#include "api/enrolment.h"
#include "context.h"
#include "db.h"
#include "timetext.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Compared with QString::size(), so it counts UTF-16 units; an emoji outside the basic plane takes
// two.
constexpr int longestChatMessage = 1000;
constexpr int chatHistory = 1000; // a chat reply holds the newest messages, at most this many

// Turns the requested status into a time condition and lists the matching classes of the courses
// the user holds now.
Reply classList(Context& c)
{
    const QString status = c.form.requiredText(QStringLiteral("status")).trimmed().toLower();
    // The three conditions leave no gap or overlap: the start belongs to the class, the end does
    // not. A class from 100 to 200 is upcoming at 99, live at 100 and completed at 200. Each text
    // also carries its ORDER BY, so it has to stay last in the query.
    std::string condition;
    if (status == QLatin1String("live"))
        condition = "l.start_at <= ?2 AND l.end_at > ?2 ORDER BY l.start_at, l.id";
    else if (status == QLatin1String("upcoming"))
        condition = "l.start_at > ?2 ORDER BY l.start_at, l.id";
    else if (status == QLatin1String("completed"))
        condition = "l.end_at <= ?2 ORDER BY l.end_at DESC, l.id";
    else
        return Reply::fail(QStringLiteral("status must be Live, Upcoming or Completed."));
    QJsonArray list;
    // The numbered parameters let now be bound once and used several times. The inner join on
    // videos leaves out a class whose video row does not exist.
    for (const Row& row : c.db().query(
             "SELECT l.title, l.video_id, v.video_type, l.start_at, l.end_at, v.thumbnail, v.video_url, l.subject_id "
             "FROM live_classes l JOIN videos v ON v.id = l.video_id WHERE l.course_id IN (SELECT course_id FROM "
             "enrolments WHERE user_id = ?1 AND (expires_at IS NULL OR expires_at > ?2)) AND "
                 + condition,
             {c.user().id, c.now}))
        list.append(QJsonObject{{QStringLiteral("title"), row.text("title")},
                                {QStringLiteral("video_id"), row.integer("video_id")},
                                {QStringLiteral("video_type"), row.text("video_type")},
                                {QStringLiteral("start_time"), timetext::display(row.integer("start_at"))},
                                {QStringLiteral("end_time"), timetext::display(row.integer("end_at"))},
                                {QStringLiteral("thumbnail"), c.fileUrl(row.text("thumbnail"))},
                                {QStringLiteral("video_url"), row.text("video_url")},
                                {QStringLiteral("subject_id"), row.integer("subject_id")}});
    // Having no classes is a success with an empty list, not a failure.
    return Reply::ok(list, list.isEmpty() ? QStringLiteral("No classes found.") : QStringLiteral("Success"));
}

// Finds a class by its video id and throws unless the user holds its course now. Both chat
// handlers call this first, so neither reads nor writes messages for someone outside the course.
Row reachableClass(Context& c)
{
    const qint64 videoId = c.form.requiredInt(QStringLiteral("video_id"));
    // The left join keeps a class that has no teacher; teacher_name is then null.
    auto row = c.db().one("SELECT l.id, l.course_id, l.subject_id, l.start_at, l.end_at, l.teacher_id, "
                          "u.name AS teacher_name FROM live_classes l LEFT JOIN users u ON u.id = l.teacher_id "
                          "WHERE l.video_id = ?",
                          {videoId});
    if (!row)
        throw ApiError{QStringLiteral("Live class not found.")};
    enrolment::requireCourse(c, row->integer("course_id"));
    return std::move(*row);
}

// Reading has no time check, unlike sendComment, so the history can also be read before and after
// the class.
Reply chat(Context& c)
{
    const Row live = reachableClass(c);
    const qint64 videoId = c.form.requiredInt(QStringLiteral("video_id"));
    // The inner query takes the highest ids and the outer one turns them back into ascending
    // order. Sorting upwards with the limit alone would return the oldest messages once a class
    // has more than chatHistory.
    QJsonArray messages;
    // The newest messages, shown oldest first.
    for (const Row& row :
         c.db().query("SELECT * FROM (SELECT m.id, u.name, u.role_id, m.message, m.created_at FROM chat_messages m "
                      "JOIN users u ON u.id = m.user_id WHERE m.class_id = ? ORDER BY m.id DESC LIMIT ?) ORDER BY id",
                      {live.integer("id"), chatHistory}))
        messages.append(QJsonObject{{QStringLiteral("user_name"), row.text("name")},
                                    {QStringLiteral("video_id"), videoId},
                                    // Teachers' and staff messages stand on one side, students' on the other.
                                    {QStringLiteral("user_type"), row.integer("role_id") == Student ? 2 : 1},
                                    {QStringLiteral("message"), row.text("message")},
                                    {QStringLiteral("created_at"), timetext::display(row.integer("created_at"))}});
    // Stays null in the reply when the class has no teacher.
    QJsonValue teacher = QJsonValue::Null;
    if (!live.isNull("teacher_id"))
        teacher = QJsonObject{{QStringLiteral("teacher_name"), live.text("teacher_name")},
                              {QStringLiteral("teacher_id"), live.integer("teacher_id")}};
    return Reply::ok(QJsonObject{{QStringLiteral("teacher_info"), teacher}, {QStringLiteral("chat"), messages}});
}

Reply sendComment(Context& c)
{
    const Row live = reachableClass(c);
    const std::optional<qint64> subjectId = c.form.optionalInt(QStringLiteral("subject_id"));
    // The field is optional, but when it is sent it has to agree with the class found by video id.
    if (subjectId && *subjectId != live.integer("subject_id"))
        return Reply::fail(QStringLiteral("subject_id does not match this class."));
    // These are the same limits as the live list: open at start_at, closed at end_at.
    if (live.integer("start_at") > c.now || live.integer("end_at") <= c.now)
        return Reply::fail(QStringLiteral("The chat is open only while the class is live."));
    // Trimming comes before both checks, so a message of spaces counts as empty and outer spaces
    // do not use up the length. The trimmed text is what gets stored.
    const QString message = c.form.text(QStringLiteral("message")).trimmed();
    if (message.isEmpty())
        return Reply::fail(QStringLiteral("Please type a message."));
    if (message.size() > longestChatMessage)
        return Reply::fail(QStringLiteral("The message is too long (at most %1 characters).").arg(longestChatMessage));
    c.db().exec("INSERT INTO chat_messages(class_id, user_id, message, created_at) VALUES(?, ?, ?, ?)",
                {live.integer("id"), c.user().id, message, c.now});
    return Reply::ok(QJsonValue::Null, QStringLiteral("Message sent."));
}

} // namespace

// sendComment inserts a row on each run, so it is marked createsRecords: a resent request gets the
// first reply instead of posting the message twice. The session default stays on because the
// handlers use c.user().
std::vector<Endpoint> liveEndpoints()
{
    return {
        {"/user-live-courses", classList},
        {"/get-all-chat", chat},
        {.path = "/send-comment", .handler = sendComment, .createsRecords = true},
    };
}
