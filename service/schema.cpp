#include "schema.h"

#include "db.h"

namespace {

// Times are seconds since the epoch (UTC); stored file paths are relative to <data>/files.
const char* const version1 = R"SQL(
CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);

CREATE TABLE users(
  id INTEGER PRIMARY KEY, role_id INTEGER NOT NULL, name TEXT NOT NULL, father_name TEXT,
  email TEXT NOT NULL DEFAULT '', mobile TEXT NOT NULL UNIQUE, photo TEXT,
  password_hash TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE TABLE tokens(
  token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL);
CREATE INDEX tokens_user ON tokens(user_id);
CREATE TABLE reset_codes(
  user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  code_hash TEXT NOT NULL, expires_at INTEGER NOT NULL, attempts INTEGER NOT NULL DEFAULT 0);
CREATE TABLE reset_grants(
  user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE, expires_at INTEGER NOT NULL);

CREATE TABLE banners(
  id INTEGER PRIMARY KEY, title TEXT, sub_title TEXT, image TEXT, platform TEXT, position TEXT,
  link_type TEXT, hyperlink TEXT, image_type TEXT, course TEXT, sort INTEGER NOT NULL DEFAULT 0);
CREATE TABLE contact_settings(key TEXT PRIMARY KEY, value TEXT, sort INTEGER NOT NULL DEFAULT 0);
CREATE TABLE info_pages(slug TEXT PRIMARY KEY, description TEXT NOT NULL);

CREATE TABLE course_kinds(
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, image TEXT, view_type INTEGER, display INTEGER,
  sort INTEGER NOT NULL DEFAULT 0);
CREATE TABLE courses(
  id INTEGER PRIMARY KEY, kind_id INTEGER REFERENCES course_kinds(id), title TEXT NOT NULL,
  image TEXT NOT NULL DEFAULT '', validity_days INTEGER, sort INTEGER NOT NULL DEFAULT 0);
CREATE TABLE enrolments(
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  course_id INTEGER NOT NULL REFERENCES courses(id) ON DELETE CASCADE,
  expires_at INTEGER, PRIMARY KEY(user_id, course_id));
CREATE TABLE subjects(
  id INTEGER PRIMARY KEY, course_id INTEGER NOT NULL REFERENCES courses(id) ON DELETE CASCADE,
  title TEXT NOT NULL, image TEXT NOT NULL DEFAULT '', sort INTEGER NOT NULL DEFAULT 0);
CREATE INDEX subjects_course ON subjects(course_id);
CREATE TABLE topics(
  id INTEGER PRIMARY KEY, subject_id INTEGER NOT NULL REFERENCES subjects(id) ON DELETE CASCADE,
  title TEXT NOT NULL, image TEXT NOT NULL DEFAULT '', sort INTEGER NOT NULL DEFAULT 0);
CREATE INDEX topics_subject ON topics(subject_id);
CREATE TABLE topic_tabs(
  topic_id INTEGER NOT NULL REFERENCES topics(id) ON DELETE CASCADE, key TEXT NOT NULL,
  lable TEXT NOT NULL, status INTEGER NOT NULL, message TEXT NOT NULL DEFAULT '',
  sort INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(topic_id, key));

CREATE TABLE videos(
  id INTEGER PRIMARY KEY, title TEXT NOT NULL, video_type TEXT NOT NULL,
  code TEXT NOT NULL UNIQUE, video_url TEXT NOT NULL, thumbnail TEXT NOT NULL DEFAULT '',
  duration_seconds INTEGER NOT NULL DEFAULT 0);
CREATE INDEX videos_url ON videos(video_url);
CREATE TABLE video_files(
  video_id INTEGER NOT NULL REFERENCES videos(id) ON DELETE CASCADE, quality TEXT NOT NULL,
  container TEXT NOT NULL, path TEXT NOT NULL, PRIMARY KEY(video_id, quality, container));
CREATE TABLE topic_videos(
  topic_id INTEGER NOT NULL REFERENCES topics(id) ON DELETE CASCADE,
  video_id INTEGER NOT NULL REFERENCES videos(id) ON DELETE CASCADE,
  sort INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(topic_id, video_id));
CREATE TABLE notes(
  id INTEGER PRIMARY KEY, topic_id INTEGER NOT NULL REFERENCES topics(id) ON DELETE CASCADE,
  title TEXT NOT NULL, path TEXT NOT NULL, is_downloadable INTEGER NOT NULL DEFAULT 1,
  other_site_url TEXT, sort INTEGER NOT NULL DEFAULT 0);
CREATE INDEX notes_topic ON notes(topic_id);

CREATE TABLE exams(
  id INTEGER PRIMARY KEY, course_id INTEGER NOT NULL REFERENCES courses(id) ON DELETE CASCADE,
  name TEXT NOT NULL, exam_type INTEGER NOT NULL, mark_per_question REAL, negative_weightage REAL,
  total_marks INTEGER, start_at INTEGER NOT NULL, end_at INTEGER NOT NULL, result_at INTEGER NOT NULL,
  question_paper TEXT, answer_key TEXT);
CREATE INDEX exams_course ON exams(course_id);
CREATE TABLE questions(
  id INTEGER PRIMARY KEY, exam_id INTEGER NOT NULL REFERENCES exams(id) ON DELETE CASCADE,
  question TEXT NOT NULL, answer_option_id INTEGER, sort INTEGER NOT NULL DEFAULT 0);
CREATE INDEX questions_exam ON questions(exam_id);
CREATE TABLE options(
  id INTEGER PRIMARY KEY, question_id INTEGER NOT NULL REFERENCES questions(id) ON DELETE CASCADE,
  key TEXT, value TEXT NOT NULL, sort INTEGER NOT NULL DEFAULT 0);
CREATE INDEX options_question ON options(question_id);
CREATE TABLE objective_submissions(
  id INTEGER PRIMARY KEY, exam_id INTEGER NOT NULL REFERENCES exams(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE, submitted_at INTEGER NOT NULL,
  UNIQUE(exam_id, user_id));
CREATE TABLE objective_answers(
  submission_id INTEGER NOT NULL REFERENCES objective_submissions(id) ON DELETE CASCADE,
  question_id INTEGER NOT NULL REFERENCES questions(id) ON DELETE CASCADE,
  option_id INTEGER REFERENCES options(id), PRIMARY KEY(submission_id, question_id));
CREATE TABLE answer_copies(
  id INTEGER PRIMARY KEY, exam_id INTEGER NOT NULL REFERENCES exams(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE, path TEXT NOT NULL,
  original_name TEXT, uploaded_at INTEGER NOT NULL, UNIQUE(exam_id, user_id));
CREATE TABLE written_marks(
  exam_id INTEGER NOT NULL REFERENCES exams(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE, passed_marks INTEGER NOT NULL,
  checked_copy TEXT, remark TEXT, PRIMARY KEY(exam_id, user_id));
CREATE TABLE offline_tests(
  id INTEGER PRIMARY KEY, course_id INTEGER NOT NULL REFERENCES courses(id) ON DELETE CASCADE,
  name TEXT NOT NULL, exam_date INTEGER NOT NULL, total_marks INTEGER NOT NULL,
  question_paper TEXT, answer_key TEXT);
CREATE TABLE offline_results(
  id INTEGER PRIMARY KEY,
  offline_test_id INTEGER NOT NULL REFERENCES offline_tests(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE, passed_marks INTEGER NOT NULL,
  checked_copy TEXT, remark TEXT, UNIQUE(offline_test_id, user_id));

CREATE TABLE doubts(
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  subject_id INTEGER REFERENCES subjects(id), topic_id INTEGER REFERENCES topics(id),
  message TEXT NOT NULL DEFAULT '', image TEXT, audio TEXT, pdf TEXT, video TEXT,
  progress INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL);
CREATE INDEX doubts_user ON doubts(user_id);
CREATE TABLE doubt_replies(
  id INTEGER PRIMARY KEY, doubt_id INTEGER NOT NULL REFERENCES doubts(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  message TEXT NOT NULL DEFAULT '', image TEXT, audio TEXT, pdf TEXT, video TEXT,
  created_at INTEGER NOT NULL);
CREATE INDEX doubt_replies_doubt ON doubt_replies(doubt_id);

CREATE TABLE live_classes(
  id INTEGER PRIMARY KEY, course_id INTEGER NOT NULL REFERENCES courses(id) ON DELETE CASCADE,
  subject_id INTEGER NOT NULL REFERENCES subjects(id), teacher_id INTEGER REFERENCES users(id),
  video_id INTEGER NOT NULL UNIQUE REFERENCES videos(id), title TEXT NOT NULL,
  start_at INTEGER NOT NULL, end_at INTEGER NOT NULL);
CREATE TABLE chat_messages(
  id INTEGER PRIMARY KEY, class_id INTEGER NOT NULL REFERENCES live_classes(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE, message TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE INDEX chat_messages_class ON chat_messages(class_id);
)SQL";

// Rolling tests keep start, end and result as offsets from the moment they are asked about.
const char* const version2 = R"SQL(
ALTER TABLE exams ADD COLUMN rolling INTEGER NOT NULL DEFAULT 0;
)SQL";

} // namespace

// Can be called on each start: a new database at version 0 gets both steps, one at version 1 gets
// only the second, and one at version 2 or higher is left as it is. A further change belongs in a
// new script with its own check after the last one. Editing a script that has already run changes
// nothing in existing databases, since their number makes migrate() pass over it, and new
// databases would then differ from old ones.
void migrate(Db& db)
{
    // SQLite treats table changes and user_version as part of the transaction, so the tables and
    // the number that describes them are committed together. Other connections never see a
    // half-built schema, nor version 1 in passing while a new database goes straight to 2.
    db.transaction([&] {
        const qint64 version = db.one("PRAGMA user_version")->integer("user_version");
        if (version < 1) {
            // The script uses plain CREATE TABLE without IF NOT EXISTS, so running it on a
            // database that already has these tables would fail; the version check is what
            // prevents that.
            db.script(version1);
            db.script("PRAGMA user_version = 1");
        }
        if (version < 2) {
            // This must come after the first step, because it alters the exams table created
            // there. SQLite adds a NOT NULL column only with a default that is not null; here
            // exams already stored get rolling = 0 and so keep their fixed times.
            db.script(version2);
            db.script("PRAGMA user_version = 2");
        }
    });
}

// Collects the paths held by doubts and their replies, answer copies, checked copies and user
// photos, relative to the files folder. Paths in other columns, such as notes.path,
// video_files.path or exams.question_paper, are not part of the result, so a file's absence from
// the set does not show that no row uses it. A new column for files of the kinds listed here needs
// its own SELECT in the query.
QSet<QString> referencedFiles(Db& db)
{
    QSet<QString> paths;
    // A compound SELECT takes its column names from its first part, so only that one needs "AS
    // path" for the lookup below. UNION ALL leaves duplicates in, and the set removes them. NULLs
    // are not filtered out either, so text() is also called for rows without a file. Being one
    // statement, the query reads all its tables in the same state, even if another connection
    // writes meanwhile.
    for (const Row& row :
         db.query("SELECT image AS path FROM doubts UNION ALL SELECT audio FROM doubts "
                  "UNION ALL SELECT pdf FROM doubts UNION ALL SELECT video FROM doubts "
                  "UNION ALL SELECT image FROM doubt_replies UNION ALL SELECT audio FROM doubt_replies "
                  "UNION ALL SELECT pdf FROM doubt_replies UNION ALL SELECT video FROM doubt_replies "
                  "UNION ALL SELECT path FROM answer_copies "
                  "UNION ALL SELECT checked_copy FROM written_marks "
                  "UNION ALL SELECT checked_copy FROM offline_results UNION ALL SELECT photo FROM users"))
        paths.insert(row.text("path"));
    return paths;
}
