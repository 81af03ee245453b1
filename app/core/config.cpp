#include "core/config.h"

#include "core/devhooks.h"
#include "core/paths.h"
#include "core/settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJSEngine>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>

namespace {

// Names of options that take no value.
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");

void addOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("qor, the desktop client of the coaching service.\n"
                       "Each option can also be set in the settings file or through its environment variable."));
    parser.addOption(QCommandLineOption(kHelp, QStringLiteral("Show this help and exit.")));
    parser.addOption(QCommandLineOption(kVersion, QStringLiteral("Show the version and exit.")));
    for (const Config::Option& o : Config::options()) {
        const QString help = QStringLiteral("%1 [%2]").arg(QString::fromUtf8(o.help), QString::fromUtf8(o.env));
        QCommandLineOption option(QString::fromUtf8(o.name), help, QString::fromUtf8(o.valueName));
        if (o.devAid && !devhooks::installed())
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("Passed to the application as they are."),
                                 QStringLiteral("[arguments...]"));
}

bool parse(QCommandLineParser& parser, const QStringList& args)
{
    addOptions(parser);
    // The parser expects the program name first; the arguments come without it.
    return parser.parse(QStringList{QStringLiteral("qor")} + args);
}

} // namespace

const QList<Config::Option>& Config::options()
{
    static const QList<Option> list = {
        {"base-url", "service", "QOR_BASE_URL", "url", "Address of the coaching service, ending in /backend/api/v1.",
         "http://127.0.0.1:8080/backend/api/v1"},
        {"client-key", "service", "QOR_CLIENT_KEY", "key", "Client key sent as the Authorization header.", ""},
        {"download-url", "update", "QOR_DOWNLOAD_URL", "url",
         "Where a newer desktop build is downloaded when the service names none.", ""},
        {"time-server", "time", "QOR_TIME_SERVER", "host", "Network time server.", "pool.ntp.org"},
        {"connect-timeout", "network", "QOR_CONNECT_TIMEOUT", "ms", "Connection time-out in milliseconds.", "30000"},
        {"receive-timeout", "network", "QOR_RECEIVE_TIMEOUT", "ms",
         "Reply time-out in milliseconds: a reply that stalls this long ends, and so does one that is not complete "
         "within the connect and reply time-outs together.",
         "30000"},
        {"max-reply-size", "network", "QOR_MAX_REPLY_SIZE", "bytes",
         "The largest reply body of the service that is read; a longer one is refused.", "16777216"},
        {"stream-lookup-endpoint", "video", "QOR_STREAM_LOOKUP_ENDPOINT", "url",
         "Player endpoint used to look up the streams of a video.", "https://www.youtube.com/youtubei/v1/player"},
        {"stream-lookup-clients", "video", "QOR_STREAM_LOOKUP_CLIENTS", "json",
         "Client table of the stream lookup, a JSON list (empty: the built-in table).", ""},
        {"video-downloads", "video", "QOR_VIDEO_DOWNLOADS", "yes|no",
         "Offer lesson videos for download, and the My Downloads page.", "no"},
        {"profile", "", "QOR_PROFILE", "dir",
         "Keep settings, documents and data below this folder instead of the user's folders.", ""},
        // For developers and scripts: open a route at start and save a picture of the window.
        {"route", "", "QOR_ROUTE", "name", "Open this route after start (development aid).", "", true},
        {"route-arg", "", "QOR_ROUTE_ARG", "json", "Argument of --route, as JSON.", "", true},
        {"start-test", "", "QOR_START_TEST", "exam id",
         "Start this live objective test after start, as its list item does (development aid).", "", true},
        {"signed-in-as", "", "QOR_SIGNED_IN_AS", "json",
         "Store this user record (the service's sign-in data) before start (development aid).", "", true},
        {"window-size", "", "QOR_WINDOW_SIZE", "WxH", "Size of the main window (development aid).", "", true},
        {"screenshot", "", "QOR_SCREENSHOT", "file",
         "Save a PNG of the window after --screenshot-delay and exit (development aid).", "", true},
        {"screenshot-delay", "", "QOR_SCREENSHOT_DELAY", "ms", "Wait before the screenshot.", "1500", true},
        {"screenshot-clicks", "", "QOR_SCREENSHOT_CLICKS", "names",
         "Click these named items (comma-separated, 800 ms apart) after the delay (and then shoot).", "", true},
        {"exit-on-first-frame", "", "QOR_EXIT_ON_FIRST_FRAME", "yes",
         "Print the monotonic clock in nanoseconds when the first frame is drawn, then exit (benchmarks).", "", true},
    };
    return list;
}

Config::Preflight Config::preflight(const QStringList& args)
{
    QCommandLineParser parser;
    if (!parse(parser, args))
        return {2, QStringLiteral("qor: %1\nTry 'qor --help'.\n").arg(parser.errorText())};
    if (parser.isSet(kHelp))
        return {0, parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("qor"))};
    if (parser.isSet(kVersion))
        return {0, versionText() + QLatin1Char('\n')};
    if (!devhooks::installed()) {
        for (const Option& o : options()) {
            if (o.devAid && parser.isSet(QString::fromUtf8(o.name)))
                return {2,
                        QStringLiteral("qor: --%1 is a development aid, and this qor has none (they come with "
                                       "builds configured with QOR_DEV_AIDS=ON).\n")
                            .arg(QString::fromUtf8(o.name))};
        }
    }
    return {};
}

QStringList Config::maskedArguments(const QStringList& args)
{
    static const QStringList secret = {QStringLiteral("client-key"), QStringLiteral("signed-in-as")};
    QStringList out;
    bool nextIsSecret = false;
    for (const QString& arg : args) {
        if (nextIsSecret) {
            out << QStringLiteral("***");
            nextIsSecret = false;
            continue;
        }
        QString name = arg;
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const bool isOption = arg.startsWith(QLatin1Char('-'));
        if (isOption && secret.contains(equals < 0 ? name : name.left(equals))) {
            if (equals < 0) {
                out << arg;
                nextIsSecret = true;
            } else {
                out << arg.left(arg.indexOf(QLatin1Char('=')) + 1) + QStringLiteral("***");
            }
            continue;
        }
        // A password written into an address ("http://user:password@host").
        static const QRegularExpression userInfo(QStringLiteral(R"(\b([a-z][a-z0-9+.-]*://)[^\s/?#@]+@)"),
                                                 QRegularExpression::CaseInsensitiveOption);
        out << QString(arg).replace(userInfo, QStringLiteral("\\1***@"));
    }
    return out;
}

qint64 Config::maxReplyBytes() const
{
    bool ok = false;
    const qint64 bytes = value(QStringLiteral("max-reply-size")).toLongLong(&ok);
    return ok && bytes > 0 ? bytes : 16 * 1024 * 1024;
}

QString Config::packageVersionName()
{
#ifdef Q_OS_WIN
    const QString fromProgram = QCoreApplication::applicationVersion().section(QLatin1Char('+'), 0, 0);
    if (!fromProgram.isEmpty())
        return fromProgram;
#endif
    return versionName();
}

Config* Config::instance()
{
    static auto* config = new Config();
    return config;
}

Config* Config::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void Config::load(const QStringList& args, const QHash<QString, QString>& env, const QList<QSettings*>& files)
{
    QCommandLineParser parser;
    parse(parser, args);
    m_arguments = args;
    m_values.clear();
    for (const Option& o : options()) {
        const QString name = QString::fromUtf8(o.name);
        QString value = QString::fromUtf8(o.defaultValue);
        const QString key = QString::fromUtf8(o.group) + QLatin1Char('/') + name;
        for (QSettings* file : files) {
            if (*o.group && file->contains(key)) {
                value = file->value(key).toString();
                break;
            }
        }
        if (const QString e = QString::fromUtf8(o.env); env.contains(e))
            value = env.value(e);
        if (parser.isSet(name))
            value = parser.value(name);
        m_values.insert(name, value);
    }
}

void Config::loadFromProcess(const QStringList& args)
{
    QHash<QString, QString> env;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const Option& o : options()) {
        const QString name = QString::fromUtf8(o.env);
        if (system.contains(name))
            env.insert(name, system.value(name));
    }
    // The profile decides where the settings file is, so it is read first.
    load(args, env, nullptr);
    paths::setRoot(profile());
    const auto user = settings::open();
    const auto forEveryone = settings::openSystem();
    QList<QSettings*> files{user.get()};
    for (const auto& file : forEveryone)
        files << file.get();
    load(args, env, files);
}
