// Demo doubts with replies and attachments, and live classes of the three kinds with chat.
#include "demo/seeder.h"

#include <QSize>

namespace demo {

// Fills the demo database with conversations: questions that students ask and teachers answer, and
// live classes with their chat. Media is made first, because the paths it returns are stored in
// the rows; a parent row goes in next, because its id is needed by the replies or chat messages
// under it. Both functions read the user, course, subject and topic ids that seedAccounts and
// seedCourses leave in the shared Seeder, so they must run after those two. Times are counted from
// s.now, which keeps the data equally fresh whenever it is seeded.
void seedDoubts(Seeder& s)
{
    const QString picture
        = s.media.picture(QStringLiteral("doubts/bus-braking.jpg"), QStringLiteral("Bus braking"),
                          QStringLiteral("Why do passengers lurch forward?"), QColor(0x455a64), QSize(640, 480));
    const QString question = s.media.voiceNote(QStringLiteral("doubt-moles"), 520);
    const QString answerNote = s.media.voiceNote(QStringLiteral("reply-inertia"), 390);
    const QString explanation = s.media.pdf(
        QStringLiteral("doubts/inertia-explained.pdf"), QStringLiteral("Inertia of motion"),
        {{QStringLiteral("Why passengers lurch forward"),
          {QStringLiteral("The brakes stop the bus, but nothing stops your upper body at the same moment: it keeps "
                          "moving forward because of its inertia, Newton's first law.")},
          {}}});

    const QString mirror
        = s.media.picture(QStringLiteral("doubts/concave-mirror.jpg"), QStringLiteral("Concave mirror"),
                          QStringLiteral("Where does the image form?"), QColor(0x6a1b9a), QSize(640, 480));
    const QString mirrorWorking = s.media.pdf(
        QStringLiteral("doubts/mirror-working.pdf"), QStringLiteral("My ray diagram"),
        {{QStringLiteral("Object between F and C"),
          {QStringLiteral("u = -15 cm, f = -10 cm. With 1/v + 1/u = 1/f I get v = -30 cm, but my diagram puts the "
                          "image much closer.")},
          {}}});
    const QString mirrorNote = s.media.voiceNote(QStringLiteral("doubt-mirror"), 440);

    // Stores a doubt as unanswered (progress 0) with equal creation and update times, and returns
    // its row id for replies to use. Subject and topic are looked up by title, so the spelling
    // must match the course catalogue exactly. An empty topic skips the lookup and stores NULL.
    auto doubt = [&](qint64 user, const QString& subject, const QString& topic, const QString& message,
                     const QVariant& image, const QVariant& audio, const QVariant& pdf, qint64 at) {
        return s.insert("INSERT INTO doubts(user_id, subject_id, topic_id, message, image, audio, pdf, progress, "
                        "created_at, updated_at) VALUES(?, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
                        {user, s.subjects[subject], topic.isEmpty() ? QVariant() : QVariant(s.topics[topic]), message,
                         image, audio, pdf, at, at});
    };
    // Adds only the reply row. The doubt's own progress and updated_at stay as they were, so the
    // caller has to update them separately.
    auto reply = [&](qint64 doubtId, qint64 user, const QString& message, const QVariant& audio, const QVariant& pdf,
                     qint64 at) {
        s.insert(
            "INSERT INTO doubt_replies(doubt_id, user_id, message, audio, pdf, created_at) VALUES(?, ?, ?, ?, ?, ?)",
            {doubtId, user, message, audio, pdf, at});
    };
    // Turns an empty path into NULL, so that a column without a file holds no value instead of an
    // empty string.
    auto optional = [](const QString& path) { return path.isEmpty() ? QVariant() : QVariant(path); };

    const qint64 inertia = doubt(s.student, QStringLiteral("Mechanics"), QStringLiteral("Laws of Motion"),
                                 QStringLiteral("Why does a passenger lurch forward when a bus brakes suddenly?"),
                                 picture, QVariant(), QVariant(), s.now - 4 * day);
    reply(inertia, s.teacher,
          QStringLiteral("Good question! It is inertia of motion. I have attached a one-page "
                         "explanation."),
          QVariant(), explanation, s.now - 4 * day + 2 * hour);
    reply(inertia, s.teacher, QStringLiteral("And a short voice note with the bus example."), optional(answerNote),
          QVariant(), s.now - 4 * day + 2 * hour + 5 * minute);
    // Marks the doubt as answered, since the reply helper does not. The time is that of the first
    // reply, two hours after the question.
    s.db.exec("UPDATE doubts SET progress = 1, updated_at = ? WHERE id = ?", {s.now - 4 * day + 2 * hour, inertia});

    // The returned id is dropped here and below: these doubts get no replies and keep progress 0.
    doubt(s.student, QStringLiteral("Physical Chemistry"), QStringLiteral("Mole Concept"),
          QStringLiteral("How do I find the number of moles in 36 g of water? I recorded my working."), QVariant(),
          optional(question), QVariant(), s.now - day);
    // Every kind of attachment on one doubt.
    doubt(s.student, QStringLiteral("Optics"), QStringLiteral("Reflection"),
          QStringLiteral("My ray diagram for a concave mirror does not match the mirror formula. Photo, working and "
                         "a voice note attached."),
          mirror, optional(mirrorNote), mirrorWorking, s.now - 2 * hour);
    // The empty topic leaves topic_id NULL, giving one doubt that belongs to a subject only.
    doubt(s.student, QStringLiteral("Calculus"), QString(),
          QStringLiteral("Can you explain why the limit of sin x / x is 1 as x approaches 0?"), QVariant(), QVariant(),
          QVariant(), s.now - 3 * hour);
    // Asked by the first classmate, so the doubts do not all belong to one student. value(0)
    // yields 0 instead of failing if the list is empty.
    doubt(s.classmates.value(0), QStringLiteral("Optics"), QStringLiteral("Refraction"),
          QStringLiteral("What is total internal reflection and where is it used?"), QVariant(), QVariant(), QVariant(),
          s.now - 5 * hour);
}

void seedLive(Seeder& s)
{
    struct Class
    {
        // The course is given by its catalogue key and the subject by its title. Nothing here
        // checks that the subject belongs to that course, so each entry must keep the two
        // consistent.
        const char *title, *course, *subject;
        bool hosted;
        qint64 start, end;
        std::vector<std::pair<int, const char*>> chat; // writer (0 student, 1 teacher, 2 classmate), text
    };
    const qint64 now = s.now;
    // Two classes are running, two are still to come and two are over, and each pair has one
    // hosted and one not, so all six combinations appear. The upcoming ones have no chat.
    const Class classes[] = {
        {"Newton's Laws — Live Problem Solving",
         "physics",
         "Mechanics",
         true,
         now - 30 * minute,
         now + 3 * hour,
         {{1, "Welcome everyone! We start with free-body diagrams."},
          {0, "Good evening, sir."},
          {2, "Will you solve the pulley problem from the assignment?"},
          {1, "Yes, right after the first example."}}},
        {"Chemical Equilibrium Doubt Session",
         "chemistry",
         "Physical Chemistry",
         false,
         now - hour,
         now + 2 * hour,
         {{1, "Post your doubts about Le Chatelier's principle here."},
          {2, "Why does a catalyst not shift equilibrium?"}}},
        {"Optics — Lenses and Mirrors", "physics", "Optics", true, now + day, now + day + 2 * hour, {}},
        {"Derivatives Masterclass", "maths", "Calculus", false, now + 2 * day, now + 2 * day + 2 * hour, {}},
        {"Work, Energy and Power",
         "physics",
         "Mechanics",
         true,
         now - 2 * day,
         now - 2 * day + 2 * hour,
         {{1, "Today: the work-energy theorem."},
          {0, "Can we get the notes after class?"},
          {1, "They are in the topic's Notes tab."}}},
        {"Hydrocarbons Revision",
         "chemistry",
         "Organic Chemistry",
         false,
         now - 3 * day,
         now - 3 * day + 90 * minute,
         {{1, "Revision of alkanes, alkenes and alkynes."}, {2, "Thank you, ma'am!"}}},
    };
    for (const Class& c : classes) {
        const QString title = QString::fromUtf8(c.title);
        // The number is read before addVideo is called: with a count of 28 the file is
        // live/class-29.jpg. The names differ between classes only as long as the count moves on
        // from one round to the next.
        const QString thumbnail = s.media.picture(QStringLiteral("live/class-%1.jpg").arg(s.videoCount + 1), title,
                                                  QStringLiteral("Live class"), QColor(0x2a6900), QSize(640, 360));
        const qint64 video = s.addVideo(title, c.hosted, s.clip, thumbnail);
        const qint64 id
            = s.insert("INSERT INTO live_classes(course_id, subject_id, teacher_id, video_id, title, start_at, "
                       "end_at) VALUES(?, ?, ?, ?, ?, ?, ?)",
                       {s.courses[QLatin1String(c.course)], s.subjects[QString::fromUtf8(c.subject)], s.teacher, video,
                        title, c.start, c.end});
        // Chat time runs from the start of the class, but from no earlier than three days ago. The
        // oldest class starts exactly at that limit, so all present entries keep their own start.
        qint64 at = qMax(c.start, now - 3 * day);
        for (const auto& [writer, text] : c.chat) {
            // Any writer number other than 0 or 1 falls to the first classmate.
            const qint64 user = writer == 0 ? s.student : writer == 1 ? s.teacher : s.classmates.value(0);
            // Messages are two minutes apart, the first two minutes into the class. For the class
            // that began 30 minutes ago, the four messages land 28, 26, 24 and 22 minutes before
            // now. The qMin below holds a longer chat at the present moment, so no message is
            // dated in the future.
            at += 2 * minute;
            s.insert("INSERT INTO chat_messages(class_id, user_id, message, created_at) VALUES(?, ?, ?, ?)",
                     {id, user, QString::fromUtf8(text), qMin(at, now)});
        }
    }
}

} // namespace demo
