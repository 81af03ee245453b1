/*
 * Describes the tables of a local file as data, without touching a database. SqlConnection runs
 * the statements inside its opening transaction, and only when the file's recorded version is 0. A
 * file with another version keeps the tables it has, so changing a statement here affects new
 * files only.
 */
#include "store/localschema.h"

SqlSchema localSchema(int version, const QString& createLogLine)
{
    SqlSchema schema;
    // Written to the file's user_version after opening. It must not be 0, or the file would count
    // as new on every open.
    schema.version = version;
    schema.createLogLine = createLogLine;
    // "IF NOT EXISTS" lets a file whose version was never recorded open as it is.
    schema.createStatements = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS exam ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, exam_id INTEGER, exam_name TEXT, "
                       "mark_per_question REAL, negative_weightage REAL, course_name TEXT, "
                       "course_id INTEGER, start_time TEXT, end_time TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS questions ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, exam_id INTEGER, question_bank_id INTEGER, "
                       "question TEXT, answer_id INTEGER, is_mark_review INTEGER, is_answered INTEGER, "
                       "is_viewed INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS options ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, exam_id INTEGER, question_bank_id INTEGER, "
                       "question_bank_option_id INTEGER, key TEXT, value TEXT, is_selected INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS videos ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, video_id INTEGER, title TEXT, video_type TEXT, "
                       "thumbnail TEXT, video_url TEXT, video_quality TEXT, course_id INTEGER, "
                       "subject_id INTEGER, topic_id INTEGER, video_downloaded_at TEXT)"),
    };
    return schema;
}
