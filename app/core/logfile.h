#pragma once

#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The program's log on disk: `qor.log` in a folder, at most kMaxBytes long. When
// a line would take it past that, it becomes `qor.log.1` (replacing the older
// one) and a new `qor.log` begins, so two files at most are kept and the oldest
// lines go first. Lines may be written from any thread.
//
// The process has one installed log file (install()): a message handler, chained
// to the one before it so standard error shows what it always showed, writes
// every warning, critical and fatal message to it; the request layer adds its
// masked request lines through note(). Every line passes masked() on its way in.
class LogFile
{
public:
    static constexpr qint64 kMaxBytes = 1024 * 1024;
    static QString fileName() { return QStringLiteral("qor.log"); }
    static QString previousFileName() { return QStringLiteral("qor.log.1"); }

    explicit LogFile(const QString& folder);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    QString path() const { return m_path; }
    QString previousPath() const { return m_path + QStringLiteral(".1"); }

    // Writes one record: a line, or several when the text holds line breaks.
    void write(const QString& record);
    // The last `count` lines of both files, oldest first.
    QStringList lastLines(int count) const;

    // "2024-05-01 10:00:00.123 W qor.start: text"; continuation lines of a text
    // that spans several are indented.
    static QString format(QtMsgType type, const char* category, const QString& text);
    // Values that must never reach a log, written as "***": the values of
    // password, code, token, key and mobile number fields in the shapes the
    // program writes them ("password: x", "token=x", "\"token\":\"x\""), the
    // user part of an address ("http://***@host") and the secrets named at
    // install() (the client key) or added since (addSecret()), wherever they stand.
    static QString masked(const QString& text, const QStringList& secrets = {});
    // A value masked wherever it stands in any later line, for the rest of
    // the run: the mobile numbers and passwords typed into the forms, the
    // signed-in user's number (a service may put it into an address or a
    // message). Values shorter than kShortestSecret are not taken.
    static void addSecret(const QString& value);
    static constexpr qsizetype kShortestSecret = 6;

    // Moves the log an earlier version kept in `oldFolder` (both files) to
    // `folder`, once: only when `folder` holds no log yet. True when moved.
    static bool adoptOld(const QString& oldFolder, const QString& folder);

    // Writes the process's log to `folder`/qor.log from now on.
    static void install(const QString& folder, const QStringList& secrets = {});
    // Back to the handler that was there before install().
    static void uninstall();
    // A line for the installed log file whatever the logging rules say (the
    // request layer's request lines); nothing when none is installed.
    static void note(const char* category, const QString& text);
    // The last lines of the installed log file; empty when none is installed.
    static QStringList recentLines(int count);
    static bool installed();

private:
    bool openLocked();
    void rotateLocked();

    mutable QMutex m_mutex;
    QString m_path;
    QFile m_file;
    qint64 m_size = 0;
};
