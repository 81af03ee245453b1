// Doubts: the subjects and topics of the ask form, the lists, the conversation, new doubts and replies.
#include "api/endpoints.h"
#include "api/enrolment.h"
#include "context.h"
#include "db.h"
#include "filestore.h"
#include "timetext.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Compared with QString::size(), which counts UTF-16 units, so an emoji outside the basic plane
// counts as two.
constexpr int longestMessage = 5000;

// Every role other than the two named is shown as Staff, including one added later.
QString roleName(qint64 roleId)
{
    return roleId == Student ? QStringLiteral("Student")
        : roleId == Teacher  ? QStringLiteral("Teacher")
                             : QStringLiteral("Staff");
}

// The files of a doubt or a reply: every attachment is checked before the row is stored, and
// stored under its name together with the row.
struct Attachments
{
    // A field the form does not carry leaves its QVariant empty, and that is what gets bound to
    // the column.
    QVariant image, audio, pdf, video;
    PendingUploads uploads;

    // Goes through the four upload fields and hands each file present to uploads with the kind its
    // field demands. The callers then follow a fixed order: build this before the transaction,
    // call place() as the last step inside it, and call kept() once it has returned.
    explicit Attachments(Context& c) : uploads(c.files())
    {
        struct Field
        {
            const char* name;
            FileStore::Kind kind;
            QVariant* target;
        };
        const Field fields[] = {{"doubt_image", FileStore::Kind::Image, &image},
                                {"doubt_audio", FileStore::Kind::Audio, &audio},
                                {"doubt_pdf", FileStore::Kind::Pdf, &pdf},
                                {"doubt_video", FileStore::Kind::Video, &video}};
        for (const Field& field : fields) {
            if (const FormPart* part = c.form.file(QLatin1String(field.name)))
                *field.target = uploads.add(*part, field.kind);
        }
    }
    bool any() const { return uploads.any(); }
};

// The attachments must be built first, since a message may be empty only when a file came with it.
// White space alone counts as empty. The empty parameter is the error text for that case, which
// differs between a doubt and a reply. Exactly 5000 units still pass.
QString checkedMessage(Context& c, const Attachments& attachments, const QString& empty)
{
    const QString message = c.form.text(QStringLiteral("message")).trimmed();
    if (message.isEmpty() && !attachments.any())
        throw ApiError{empty};
    if (message.size() > longestMessage)
        throw ApiError{QStringLiteral("The message is too long (at most %1 characters).").arg(longestMessage)};
    return message;
}

Reply subjects(Context& c)
{
    QJsonArray list;
    // enrolledCourse is SQL that continues the column name before it and takes two parameters, the
    // user id and then the current time. Sorting by course first keeps the subjects of one course
    // together.
    for (const Row& row : c.db().query("SELECT id, image, title FROM subjects WHERE course_id"
                                           + enrolment::enrolledCourse + " ORDER BY course_id, sort, id",
                                       {c.user().id, c.now}))
        list.append(QJsonObject{{QStringLiteral("id"), row.integer("id")},
                                {QStringLiteral("image"), c.fileUrl(row.value("image"))},
                                {QStringLiteral("name"), row.text("title")}});
    return Reply::ok(list);
}

Reply topics(Context& c)
{
    const qint64 subjectId = c.form.requiredInt(QStringLiteral("subject_id"));
    // The request names only a subject, so its course is looked up here to have something to check
    // the enrolment against.
    const auto subject = c.db().one("SELECT course_id FROM subjects WHERE id = ?", {subjectId});
    if (!subject)
        return Reply::fail(QStringLiteral("Subject not found."));
    enrolment::requireCourse(c, subject->integer("course_id"));
    QJsonArray list;
    for (const Row& row :
         c.db().query("SELECT id, image, title FROM topics WHERE subject_id = ? ORDER BY sort, id", {subjectId}))
        list.append(QJsonObject{{QStringLiteral("id"), row.integer("id")},
                                {QStringLiteral("image"), c.fileUrl(row.value("image"))},
                                {QStringLiteral("name"), row.text("title")}});
    return Reply::ok(list);
}

// Callers append their own WHERE and ORDER BY. The left joins keep a doubt whose topic was left
// out or whose subject has no row; with inner joins it would vanish from the lists. doubtJson and
// entryJson read these columns by name, so an alias cannot change alone.
const std::string doubtColumns
    = "SELECT d.id, d.user_id, u.name AS user, u.role_id, s.title AS subject, t.title AS topic, s.course_id, "
      "d.message, d.image, d.audio, d.pdf, d.video, d.progress, d.created_at, d.updated_at FROM doubts d "
      "JOIN users u ON u.id = d.user_id LEFT JOIN subjects s ON s.id = d.subject_id "
      "LEFT JOIN topics t ON t.id = d.topic_id ";

QJsonObject doubtJson(Context& c, const Row& row)
{
    return {{QStringLiteral("id"), row.integer("id")},
            {QStringLiteral("user"), row.text("user")},
            {QStringLiteral("subject"), row.json("subject")},
            {QStringLiteral("topic"), row.json("topic")},
            {QStringLiteral("message"), row.text("message")},
            {QStringLiteral("doubt_image"), c.fileUrl(row.value("image"))},
            {QStringLiteral("doubt_audio"), c.fileUrl(row.value("audio"))},
            {QStringLiteral("doubt_video"), c.fileUrl(row.value("video"))},
            {QStringLiteral("doubt_pdf"), c.fileUrl(row.value("pdf"))},
            {QStringLiteral("created_at"), timetext::display(row.integer("created_at"))},
            {QStringLiteral("updated_at"), timetext::display(row.integer("updated_at"))},
            {QStringLiteral("progress"), row.integer("progress")}};
}

// The result depends on both type and role: without a type, a teacher gets the course doubts and
// everyone else their own; with "my", a teacher too gets only the doubts they asked.
Reply doubtList(Context& c)
{
    const QString type = c.form.text(QStringLiteral("type")).trimmed();
    Rows rows;
    if (type.isEmpty() && c.user().roleId == Teacher) {
        // A teacher sees the doubts asked in the courses the teacher holds, newest first.
        rows = c.db().query(doubtColumns + "WHERE s.course_id" + enrolment::enrolledCourse
                                + " ORDER BY d.created_at DESC, d.id DESC",
                            {c.user().id, c.now});
    } else if (type.isEmpty() || type == QLatin1String("my")) {
        // Oldest first, the reverse of the teacher's list above.
        rows = c.db().query(doubtColumns + "WHERE d.user_id = ? ORDER BY d.created_at, d.id", {c.user().id});
    } else {
        return Reply::fail(QStringLiteral("type must be \"my\" or left out."));
    }
    QJsonArray list;
    for (const Row& row : rows)
        list.append(doubtJson(c, row));
    return Reply::ok(list, list.isEmpty() ? QStringLiteral("No record found.") : QStringLiteral("Success"));
}

// The doubt, if the user asked it or teaches its course; others learn nothing of it.
Row reachableDoubt(Context& c, qint64 doubtId)
{
    auto row = c.db().one(doubtColumns + "WHERE d.id = ?", {doubtId});
    // True only when a row was found, so passing the check on allowed below also guarantees that
    // the row can be dereferenced.
    bool allowed = row && row->integer("user_id") == c.user().id;
    if (row && !allowed && c.user().roleId == Teacher) {
        // The placeholder stands where a column name stands in the other queries, so the same
        // enrolment condition can test a single course. The parameters must come as course, user,
        // time.
        allowed
            = c.db()
                  .one("SELECT 1 WHERE ?" + enrolment::enrolledCourse, {row->value("course_id"), c.user().id, c.now})
                  .has_value();
    }
    if (!allowed)
        throw ApiError{QStringLiteral("Doubt not found.")};
    return std::move(*row);
}

// Shared by the opening question and the replies, so both queries must supply the same column
// names. The id and progress are passed in because they differ in source: the question is sent
// with a null id, and reply rows have no progress of their own.
QJsonObject entryJson(Context& c, const Row& row, const QJsonValue& id, qint64 progress)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("user"), row.text("user")},
            {QStringLiteral("role"), roleName(row.integer("role_id"))},
            {QStringLiteral("message"), row.text("message")},
            {QStringLiteral("doubt_image"), c.fileUrl(row.value("image"))},
            {QStringLiteral("doubt_audio"), c.fileUrl(row.value("audio"))},
            {QStringLiteral("doubt_video"), c.fileUrl(row.value("video"))},
            {QStringLiteral("doubt_pdf"), c.fileUrl(row.value("pdf"))},
            {QStringLiteral("progress"), progress},
            {QStringLiteral("created_at"), timetext::display(row.integer("created_at"))}};
}

Reply conversation(Context& c)
{
    const Row doubt = reachableDoubt(c, c.form.requiredInt(QStringLiteral("doubt_id")));
    // Repeated in every entry, so all of them show the doubt's present state and not the state
    // when a reply was written.
    const qint64 progress = doubt.integer("progress");
    // The question opens the conversation, so a teacher always has something to answer.
    QJsonArray list{entryJson(c, doubt, QJsonValue::Null, progress)};
    // The id settles the order of replies that share the same created_at.
    for (const Row& row : c.db().query("SELECT r.id, u.name AS user, u.role_id, r.message, r.image, r.audio, r.pdf, "
                                       "r.video, r.created_at FROM doubt_replies r JOIN users u ON u.id = r.user_id "
                                       "WHERE r.doubt_id = ? ORDER BY r.created_at, r.id",
                                       {doubt.integer("id")}))
        list.append(entryJson(c, row, row.integer("id"), progress));
    return Reply::ok(list);
}

Reply addDoubt(Context& c)
{
    const qint64 subjectId = c.form.requiredInt(QStringLiteral("subject_id"));
    const std::optional<qint64> topicId = c.form.optionalInt(QStringLiteral("topic_id"));
    const auto subject = c.db().one("SELECT course_id FROM subjects WHERE id = ?", {subjectId});
    if (!subject)
        return Reply::fail(QStringLiteral("Subject not found."));
    enrolment::requireCourse(c, subject->integer("course_id"));
    // The topic is optional, but one that is given must belong to the subject; otherwise a doubt
    // could be stored with a topic from another course.
    if (topicId && !c.db().one("SELECT 1 FROM topics WHERE id = ? AND subject_id = ?", {*topicId, subjectId}))
        return Reply::fail(QStringLiteral("Topic not found in this subject."));

    // Built after the subject, enrolment and topic checks, so a request refused by them never
    // hands a file to uploads.
    Attachments attachments(c);
    const QString message = checkedMessage(c, attachments, QStringLiteral("Please write your doubt or attach a file."));
    // place() comes after the INSERT, so it is not reached when the row cannot be stored, and an
    // exception from it leaves the transaction before it has completed.
    c.db().transaction([&] {
        c.db().exec("INSERT INTO doubts(user_id, subject_id, topic_id, message, image, audio, pdf, video, progress, "
                    "created_at, updated_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
                    {c.user().id, subjectId, topicId ? QVariant(*topicId) : QVariant(), message, attachments.image,
                     attachments.audio, attachments.pdf, attachments.video, c.now, c.now});
        attachments.uploads.place();
    });
    // Reached only when the transaction returned without an exception. Moving it inside would
    // confirm the files before the row is certain.
    attachments.uploads.kept();
    return Reply::ok(QJsonValue::Null, QStringLiteral("Your doubt has been submitted."));
}

Reply addReply(Context& c)
{
    // Uses the same access rule as the conversation: the asker and teachers of the course may
    // reply, and other roles get "Doubt not found."
    const Row doubt = reachableDoubt(c, c.form.requiredInt(QStringLiteral("doubt_id")));
    Attachments attachments(c);
    const QString message = checkedMessage(c, attachments, QStringLiteral("Please write a reply or attach a file."));
    // The reply and the change to its doubt belong together, so a reply never appears without the
    // new updated_at. Progress moves one way: from 0, a student's reply leaves it at 0, a
    // teacher's sets it to 1, and a later student reply leaves it at 1.
    c.db().transaction([&] {
        c.db().exec("INSERT INTO doubt_replies(doubt_id, user_id, message, image, audio, pdf, video, created_at) "
                    "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                    {doubt.integer("id"), c.user().id, message, attachments.image, attachments.audio, attachments.pdf,
                     attachments.video, c.now});
        // A teacher's answer resolves the doubt.
        c.db().exec("UPDATE doubts SET updated_at = ?, progress = CASE WHEN ? THEN 1 ELSE progress END "
                    "WHERE id = ?",
                    {c.now, c.user().roleId == Teacher, doubt.integer("id")});
        attachments.uploads.place();
    });
    attachments.uploads.kept();
    return Reply::ok(QJsonValue::Null, QStringLiteral("Your reply has been sent."));
}

} // namespace

// The two handlers that insert rows are the ones marked createsRecords, by named initializers; the
// reading ones keep its default. A new handler that stores something belongs with the marked ones.
std::vector<Endpoint> doubtEndpoints()
{
    return {
        {"/subjects", subjects},
        {"/topics", topics},
        {"/doubts-list", doubtList},
        {"/doubt-reply-list", conversation},
        {.path = "/add-doubt", .handler = addDoubt, .createsRecords = true},
        {.path = "/add-doubt-reply", .handler = addReply, .createsRecords = true},
    };
}
