#include "core/logfile.h"

#include "core/privatefiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <atomic>

namespace {

// A single record never fills a file on its own; a runaway message is cut.
constexpr qsizetype kLongestRecord = 8192;

struct Installed
{
    QMutex mutex;
    LogFile* file = nullptr;
    QStringList secrets;
    // Read on every message, from any thread, without the lock.
    std::atomic<QtMessageHandler> previous = nullptr;
};

// Never destroyed: messages can still come while static objects are torn down
// at exit, and each line is on disk as soon as it is written anyway.
Installed& theSink()
{
    static auto* value = new Installed;
    return *value;
}

// Values seen this run that no log may hold (a mobile number typed in, the
// signed-in user's), whether or not a file is installed.
QMutex g_seenMutex;
QStringList& seenSecrets()
{
    static auto* values = new QStringList;
    return *values;
}

// Set while this thread writes to the file: a message the write itself causes
// goes to the previous handler only, instead of locking the file twice.
thread_local bool t_writing = false;

void writeInstalled(QtMsgType type, const char* category, const QString& text)
{
    if (t_writing)
        return;
    t_writing = true;
    Installed& sink = theSink();
    {
        QMutexLocker lock(&sink.mutex);
        if (sink.file)
            sink.file->write(LogFile::format(type, category, LogFile::masked(text, sink.secrets)));
    }
    t_writing = false;
}

// What the web engine of Qt 6.4 says by itself at every start: that three of
// its own value types are registered wrongly, and its GPU set-up at info level.
// It tells the user nothing and is not the program's to print; the log keeps it.
bool webEngineChatter(const QMessageLogContext& context, const QString& text)
{
    if (context.category && qstrcmp(context.category, "qt.webenginecontext") == 0)
        return true;
    return text.startsWith(QLatin1String("QWebEngine"))
        && text.contains(QLatin1String(" is neither a QObject, nor default- and copy-constructible"));
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg && webEngineChatter(context, text)) {
        writeInstalled(type, context.category, text);
        return;
    }
    // Info is numerically above fatal, so the levels are named one by one.
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        writeInstalled(type, context.category, text); // before a fatal message ends the process
    // The terminal (or whatever handler came before) gets the masked line as
    // well: a debug line is a log line too.
    if (QtMessageHandler previous = theSink().previous) {
        QStringList secrets;
        {
            QMutexLocker lock(&theSink().mutex);
            secrets = theSink().secrets;
        }
        previous(type, context, LogFile::masked(text, secrets));
    }
}

QChar levelLetter(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QLatin1Char('D');
    case QtInfoMsg:
        return QLatin1Char('I');
    case QtWarningMsg:
        return QLatin1Char('W');
    case QtCriticalMsg:
        return QLatin1Char('C');
    case QtFatalMsg:
        return QLatin1Char('F');
    }
    return QLatin1Char('?');
}

} // namespace

LogFile::LogFile(const QString& folder) : m_path(QDir(folder).filePath(fileName()))
{
    privatefiles::makeFolder(folder);
}

LogFile::~LogFile() = default;

bool LogFile::openLocked()
{
    if (m_file.isOpen())
        return true;
    m_file.setFileName(m_path);
    // The log holds mobile numbers and the texts of doubts and chats: the
    // owner's alone, also when an earlier version left it readable to others.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    privatefiles::restrict(m_path);
    privatefiles::restrict(previousPath());
    m_size = m_file.size();
    return true;
}

void LogFile::rotateLocked()
{
    m_file.close();
    QFile::remove(previousPath());
    if (!QFile::rename(m_path, previousPath()))
        QFile::remove(m_path); // never let the file grow past its limit
    m_size = 0;
}

void LogFile::write(const QString& record)
{
    QByteArray bytes = record.left(kLongestRecord).toUtf8();
    bytes.append('\n');
    QMutexLocker lock(&m_mutex);
    if (!openLocked())
        return;
    if (m_size > 0 && m_size + bytes.size() > kMaxBytes) {
        rotateLocked();
        if (!openLocked())
            return;
    }
    const qint64 written = m_file.write(bytes);
    // Flushed line by line: a crash keeps everything written before it, and
    // lastLines() reads what is on disk.
    m_file.flush();
    if (written > 0)
        m_size += written;
}

QStringList LogFile::lastLines(int count) const
{
    if (count <= 0)
        return {};
    auto linesOf = [](const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringList();
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    };
    QMutexLocker lock(&m_mutex);
    QStringList lines = linesOf(m_path);
    if (lines.size() < count)
        lines = linesOf(previousPath()) + lines;
    return lines.mid(qMax(0, int(lines.size()) - count));
}

QString LogFile::format(QtMsgType type, const char* category, const QString& text)
{
    QString body = text;
    body.replace(QLatin1Char('\r'), QString());
    body.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char(' ')
        + levelLetter(type) + QLatin1Char(' ') + QLatin1String(category ? category : "default") + QStringLiteral(": ")
        + body;
}

QString LogFile::masked(const QString& text, const QStringList& secrets)
{
    // A name, its separator, then a quoted value (masked up to its closing
    // quote, spaces and all) or a bare one (up to the next separator).
    static const QRegularExpression field(
        QStringLiteral(R"(\b(password|new_password|confirm_password|otp|token|client[-_]key|authorization|mobile))"
                       R"(("?\s*[:=]\s*)(?:("[^"]*"?)|[^\s"',&;}\]]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // The user part of an address ("http://user:password@host/...").
    static const QRegularExpression userInfo(QStringLiteral(R"(\b([a-z][a-z0-9+.-]*://)[^\s/?#@"']+@)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool quoted = m.capturedStart(3) >= 0;
        out += QStringView(text).mid(from, m.capturedEnd(2) - from);
        out += quoted ? QStringLiteral("\"***\"") : QStringLiteral("***");
        from = m.capturedEnd(0);
    }
    out += QStringView(text).mid(from);
    out.replace(userInfo, QStringLiteral("\\1***@"));
    QStringList values = secrets;
    {
        QMutexLocker lock(&g_seenMutex);
        values += seenSecrets();
    }
    for (const QString& secret : std::as_const(values)) {
        if (!secret.isEmpty())
            out.replace(secret, QStringLiteral("***"));
    }
    return out;
}

void LogFile::addSecret(const QString& value)
{
    // A short value would mask every number of its digits.
    if (value.size() < kShortestSecret || value == QLatin1String("***"))
        return;
    QMutexLocker lock(&g_seenMutex);
    if (!seenSecrets().contains(value))
        seenSecrets().append(value);
}

bool LogFile::adoptOld(const QString& oldFolder, const QString& folder)
{
    const QDir from(oldFolder);
    const QDir to(folder);
    if (from.absolutePath() == to.absolutePath() || !QFileInfo::exists(from.filePath(fileName())))
        return false;
    // A log already there is newer than the old one: that one is left be.
    if (QFileInfo::exists(to.filePath(fileName())))
        return false;
    privatefiles::makeFolder(folder);
    bool moved = true;
    for (const QString& name : {fileName(), previousFileName()}) {
        if (QFileInfo::exists(from.filePath(name)) && !QFile::rename(from.filePath(name), to.filePath(name)))
            moved = false;
    }
    return moved;
}

void LogFile::install(const QString& folder, const QStringList& secrets)
{
    Installed& sink = theSink();
    QMutexLocker lock(&sink.mutex);
    const bool first = !sink.file;
    delete sink.file;
    sink.file = new LogFile(folder);
    sink.secrets = secrets;
    if (first)
        sink.previous = qInstallMessageHandler(handleMessage);
}

void LogFile::uninstall()
{
    Installed& sink = theSink();
    QMutexLocker lock(&sink.mutex);
    if (!sink.file)
        return;
    qInstallMessageHandler(sink.previous);
    delete sink.file;
    sink.file = nullptr;
    sink.secrets.clear();
}

void LogFile::note(const char* category, const QString& text)
{
    writeInstalled(QtInfoMsg, category, text);
}

QStringList LogFile::recentLines(int count)
{
    Installed& sink = theSink();
    QMutexLocker lock(&sink.mutex);
    return sink.file ? sink.file->lastLines(count) : QStringList();
}

bool LogFile::installed()
{
    Installed& sink = theSink();
    QMutexLocker lock(&sink.mutex);
    return sink.file != nullptr;
}
