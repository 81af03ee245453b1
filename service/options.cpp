/*
 * Turns the command line into an Options value or a refusal. parseOptions() declares the options
 * to Qt's parser, then checks and stores them one after another and returns at the first bad value
 * with a message in `error`. Help and version also return nothing but leave `error` empty, which
 * is how main() tells a finished run from a mistake. parseListen() and parseRule() take apart the
 * compound values and write their results only when the whole text is good. isLoopbackHost()
 * decides whether fault injection may be enabled on the chosen host.
 */
#include "options.h"

#include <QCommandLineParser>

#include <arpa/inet.h>

namespace {

// "ADDR:PORT", with IPv6 addresses in brackets ("[::1]:8080").
bool parseListen(const QString& text, QString& hostOut, int& portOut)
{
    // The last colon separates the port, so the colons of an IPv6 address stay with the host:
    // "[::1]:8080" splits at index 5 into "[::1]" and "8080".
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    // Covers both a text without a colon (-1) and one without a host, such as ":8080" (0).
    if (colon <= 0)
        return false;
    QString host = text.left(colon);
    // The brackets go because inet_pton takes only the bare address; main() puts them back when it
    // prints one. "[]:80" leaves an empty host, which is refused below.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const int port = text.mid(colon + 1).toInt(&ok);
    // Port 0 passes, as it asks for a free port. "localhost:" fails in toInt, since an empty text
    // is no number.
    if (!ok || port < 0 || port > 65535 || host.isEmpty())
        return false;
    hostOut = host;
    portOut = port;
    return true;
}

// "COUNT" or "COUNT/SECONDS"; the window stays as it is without SECONDS.
bool parseRule(const QString& text, AttemptRule& rule)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    // windowOk starts out true because without a slash no conversion runs that could set it.
    bool countOk = false, windowOk = true;
    const int count = parts.value(0).toInt(&countOk);
    // With a rule of 5/900 on entry, "3" gives 3/900 and "3/60" gives 3/60. "3/" fails because its
    // empty second part does not convert, and "3/60/1" because it has three parts.
    const qint64 window = parts.size() > 1 ? parts[1].toLongLong(&windowOk) : rule.windowSeconds;
    if (parts.size() > 2 || !countOk || !windowOk || count < 1 || window < 1)
        return false;
    rule = {count, window};
    return true;
}

} // namespace

bool isLoopbackHost(const QString& host)
{
    // Names are not resolved: "localhost" in exactly this spelling is the one name accepted, and
    // another name counts as beyond this machine even if it leads to 127.0.0.1.
    if (host == QLatin1String("localhost"))
        return true;
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, text.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// `arguments` starts with the program's name, as QCoreApplication::arguments() gives it, because
// the parser skips the first entry. `error` must not be null: it is written without a check.
std::optional<Options> parseOptions(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in coaching service for the qor desktop client: multipart POST endpoints "
                       "below /backend/api/v1, files below /files/."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // The defaults named in these descriptions are only text. The parser is given no default
    // values, so a default changed in Options has to be changed here by hand as well.
    const QCommandLineOption listen(
        {QStringLiteral("listen")},
        QStringLiteral("Address and port to listen on; port 0 picks a free port (default 127.0.0.1:8080)."),
        QStringLiteral("ADDR:PORT"));
    const QCommandLineOption data(
        {QStringLiteral("data")},
        QStringLiteral("Folder for the database, generated and uploaded files (default ./qor-service-data)."),
        QStringLiteral("DIR"));
    const QCommandLineOption key({QStringLiteral("client-key")},
                                 QStringLiteral("Required value of the Authorization header (or set QOR_CLIENT_KEY)."),
                                 QStringLiteral("KEY"));
    const QCommandLineOption seed({QStringLiteral("seed")},
                                  QStringLiteral("Fill an empty data folder with demo data (only \"demo\" exists)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption ttl({QStringLiteral("token-ttl")},
                                 QStringLiteral("Lifetime of a sign-in token in seconds (default 2592000, 30 days)."),
                                 QStringLiteral("SECONDS"));
    const QCommandLineOption faults(
        {QStringLiteral("enable-faults")},
        QStringLiteral("Offer the fault-injection admin endpoints below /__admin/ (loopback only)."));
    const QCommandLineOption maxUpload(
        {QStringLiteral("max-upload")},
        QStringLiteral("Most file bytes one request may carry; its whole body may have 2 MiB more, 1 MiB of "
                       "it text fields (default 52428800)."),
        QStringLiteral("BYTES"));
    const QCommandLineOption codeLimit(
        {QStringLiteral("otp-limit")},
        QStringLiteral("One-time codes one mobile number may ask for within the window (default 5/900)."),
        QStringLiteral("COUNT[/SECONDS]"));
    const QCommandLineOption signInLimit(
        {QStringLiteral("login-limit")},
        QStringLiteral("Sign-ins of one mobile number answered at once before each further one waits its turn "
                       "(1 s, doubling to 5 s); forgotten after SECONDS without any (default 10/900)."),
        QStringLiteral("COUNT[/SECONDS]"));
    const QCommandLineOption resendWindow(
        {QStringLiteral("resend-window")},
        QStringLiteral("How long a copy of a request that created a record gets the first reply "
                       "instead of creating another (default 120 seconds)."),
        QStringLiteral("SECONDS"));
    const QCommandLineOption mediaCache({QStringLiteral("media-cache")},
                                        QStringLiteral("Folder in which generated demo media are kept and reused."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption desktop(
        {QStringLiteral("desktop-version")},
        QStringLiteral("Newest desktop build announced with the banners: CODE[,NAME[,URL]]."),
        QStringLiteral("CODE[,NAME[,URL]]"));
    const QCommandLineOption timeListen(
        {QStringLiteral("time-listen")},
        QStringLiteral("Address and port of the SNTP time service; port 0 picks a free port (default: the "
                       "--listen address on a free port)."),
        QStringLiteral("ADDR:PORT"));
    const QCommandLineOption clockOffset(
        {QStringLiteral("clock-offset")},
        QStringLiteral("Seconds added to the system clock to give the service's clock (default 0)."),
        QStringLiteral("SECONDS"));
    const QCommandLineOption idleTimeout(
        {QStringLiteral("idle-timeout")},
        QStringLiteral("Seconds a connection may wait for its next request to begin (default 5)."),
        QStringLiteral("SECONDS"));
    const QCommandLineOption headTimeout(
        {QStringLiteral("head-timeout")},
        QStringLiteral("Seconds a request line and headers may take from their first byte (default 5)."),
        QStringLiteral("SECONDS"));
    const QCommandLineOption bodyTimeout(
        {QStringLiteral("body-timeout")},
        QStringLiteral("Seconds a request body may pause, and its grace before --min-rate applies (default 10)."),
        QStringLiteral("SECONDS"));
    const QCommandLineOption sendTimeout(
        {QStringLiteral("send-timeout")},
        QStringLiteral("Seconds a reply may wait for the client to read, and its grace before --min-rate "
                       "applies (default 30)."),
        QStringLiteral("SECONDS"));
    const QCommandLineOption minRate(
        {QStringLiteral("min-rate")},
        QStringLiteral("Bytes a second a client must at least send a body or read a reply at (default 1024)."),
        QStringLiteral("BYTES"));
    const QCommandLineOption maxConnections(
        {QStringLiteral("max-connections")},
        QStringLiteral("Open connections at most; beyond, the one waiting longest without a request is "
                       "closed (default 4096)."),
        QStringLiteral("COUNT"));
    const QCommandLineOption verbose({QStringLiteral("verbose")}, QStringLiteral("Log one line per request."));
    const QCommandLineOption chatter(
        {QStringLiteral("class-chatter")},
        QStringLiteral("Every SECONDS, the teacher of each live class posts to its chat (default: never)."),
        QStringLiteral("SECONDS"));
    // An option declared above but left out of this list would be refused as unknown. Help and
    // version are missing here because their add calls have already registered them.
    parser.addOptions({listen,      data,        key,         seed,          ttl,         faults,
                       maxUpload,   codeLimit,   signInLimit, resendWindow,  mediaCache,  desktop,
                       timeListen,  clockOffset, verbose,     chatter,       idleTimeout, headTimeout,
                       bodyTimeout, sendTimeout, minRate,     maxConnections});

    // parse() only reports, where process() would print and end the program itself; this way
    // main() chooses the exit code.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Asked before any value is checked, so that --help and --version work without a client key.
    if (parser.isSet(help)) {
        error->clear();
        fputs(qPrintable(parser.helpText()), stdout);
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        error->clear();
        // The pieces join into one literal at compile time, so QOR_VERSION_NAME must itself be a
        // string literal, while QOR_VERSION_CODE is turned into one here.
        fputs("qor-service " QOR_VERSION_NAME "+" QT_STRINGIFY(QOR_VERSION_CODE) "\n", stdout);
        return std::nullopt;
    }
    // Catches a value given to an option that takes none: in "--verbose yes" the "yes" ends up
    // here instead of being silently ignored.
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return std::nullopt;
    }

    Options options;
    if (parser.isSet(listen) && !parseListen(parser.value(listen), options.host, options.port)) {
        *error = QStringLiteral("--listen expects ADDR:PORT, got \"%1\"").arg(parser.value(listen));
        return std::nullopt;
    }
    options.timeHost = options.host;
    if (parser.isSet(timeListen) && !parseListen(parser.value(timeListen), options.timeHost, options.timePort)) {
        *error = QStringLiteral("--time-listen expects ADDR:PORT, got \"%1\"").arg(parser.value(timeListen));
        return std::nullopt;
    }
    if (parser.isSet(clockOffset)) {
        bool ok = false;
        // A failed conversion gives 0, which is a valid offset, so only `ok` tells "abc" from "0".
        // The limit below is 3153600000 seconds, too large for a 32-bit int, hence the LL on its
        // first factor.
        options.clockOffsetSeconds = parser.value(clockOffset).toLongLong(&ok);
        // A century either way is far beyond any use and keeps the time stamps in range.
        if (!ok || qAbs(options.clockOffsetSeconds) > 100LL * 365 * 24 * 3600) {
            *error = QStringLiteral("--clock-offset expects a whole number of seconds, such as 3600 or -90");
            return std::nullopt;
        }
    }
    if (parser.isSet(data))
        options.dataDir = parser.value(data);
    // The option wins over the environment even when its value is empty: that is then refused
    // below, without a look at QOR_CLIENT_KEY.
    options.clientKey = parser.isSet(key) ? parser.value(key) : qEnvironmentVariable("QOR_CLIENT_KEY");
    if (options.clientKey.isEmpty()) {
        *error = QStringLiteral("a client key is required: --client-key KEY or QOR_CLIENT_KEY");
        return std::nullopt;
    }
    // main() searches the raw arguments for "--seed" before this runs, to create the GUI
    // application that drawing needs. A new name for the option has to be changed there too.
    if (parser.isSet(seed)) {
        if (parser.value(seed) != QLatin1String("demo")) {
            *error = QStringLiteral("--seed knows only \"demo\"");
            return std::nullopt;
        }
        options.seedDemo = true;
    }
    if (parser.isSet(ttl)) {
        bool ok = false;
        options.tokenTtlSeconds = parser.value(ttl).toLongLong(&ok);
        if (!ok || options.tokenTtlSeconds <= 0) {
            *error = QStringLiteral("--token-ttl expects a positive number of seconds");
            return std::nullopt;
        }
    }
    if (parser.isSet(maxUpload)) {
        bool ok = false;
        // The conversion is unsigned and fails for "-1", so 0 is the only number left to refuse.
        options.maxUploadBytes = parser.value(maxUpload).toULongLong(&ok);
        if (!ok || options.maxUploadBytes == 0) {
            *error = QStringLiteral("--max-upload expects a positive number of bytes");
            return std::nullopt;
        }
    }
    // The rules are changed in place, so a COUNT without SECONDS keeps the window that Options
    // started with. Only the first pair needs its type spelled out; the list takes it over for the
    // rest.
    for (const auto& [option, rule] :
         {std::pair{&codeLimit, &options.codeLimit}, {&signInLimit, &options.signInLimit}}) {
        if (parser.isSet(*option) && !parseRule(parser.value(*option), *rule)) {
            *error = QStringLiteral("--%1 expects COUNT[/SECONDS], both at least 1").arg(option->names().first());
            return std::nullopt;
        }
    }
    if (parser.isSet(resendWindow)) {
        bool ok = false;
        options.resendWindowSeconds = parser.value(resendWindow).toLongLong(&ok);
        // 0 is accepted here, unlike for the token lifetime.
        if (!ok || options.resendWindowSeconds < 0) {
            *error = QStringLiteral("--resend-window expects a number of seconds");
            return std::nullopt;
        }
    }
    for (const auto& [option, target] : {std::pair{&idleTimeout, &options.idleTimeoutSeconds},
                                         {&headTimeout, &options.headTimeoutSeconds},
                                         {&bodyTimeout, &options.bodyTimeoutSeconds},
                                         {&sendTimeout, &options.sendTimeoutSeconds},
                                         {&maxConnections, &options.maxConnections}}) {
        // Without this, an option left out would be read as an empty text and refused, instead of
        // keeping its default.
        if (!parser.isSet(*option))
            continue;
        bool ok = false;
        *target = parser.value(*option).toInt(&ok);
        // A number too large for an int, such as 3000000000, also clears `ok`. The bad value is
        // already stored by now, but it goes away with the local `options`. main() may still lower
        // the connection count to what the open-file limit allows.
        if (!ok || *target < 1) {
            *error = QStringLiteral("--%1 expects a whole number, at least 1").arg(option->names().first());
            return std::nullopt;
        }
    }
    if (parser.isSet(minRate)) {
        bool ok = false;
        options.minRate = parser.value(minRate).toLongLong(&ok);
        if (!ok || options.minRate < 1) {
            *error = QStringLiteral("--min-rate expects a whole number of bytes, at least 1");
            return std::nullopt;
        }
    }
    if (parser.isSet(chatter)) {
        bool ok = false;
        options.classChatterSeconds = parser.value(chatter).toInt(&ok);
        // 0 is refused rather than taken as "off"; leaving the option out is how to go without.
        if (!ok || options.classChatterSeconds < 1) {
            *error = QStringLiteral("--class-chatter expects a whole number of seconds, at least 1");
            return std::nullopt;
        }
    }
    options.enableFaults = parser.isSet(faults);
    // Must come after --listen is read, since it judges the final host. The time service's address
    // does not matter here, as the admin endpoints belong to the HTTP side.
    if (options.enableFaults && !isLoopbackHost(options.host)) {
        // The admin endpoints can break every reply; never offer them beyond this machine.
        *error = QStringLiteral("--enable-faults is only allowed on a loopback address");
        return std::nullopt;
    }
    // Gives an empty folder name when the option is left out, since it was declared without a
    // default.
    options.mediaCacheDir = parser.value(mediaCache);
    options.verbose = parser.isSet(verbose);
    if (parser.isSet(desktop)) {
        const QStringList parts = parser.value(desktop).split(QLatin1Char(','));
        bool ok = false;
        // Run only for `ok`: the number is dropped and the code is kept as the text that was
        // typed.
        parts.value(0).toInt(&ok);
        if (!ok) {
            *error = QStringLiteral("--desktop-version expects CODE[,NAME[,URL]] with a whole-number code");
            return std::nullopt;
        }
        options.desktopVersionCode = parts.value(0);
        options.desktopVersionName = parts.value(1);
        // Puts back the commas that the split took out of the URL: "7,1.2,a,b" gives code "7",
        // name "1.2" and URL "a,b". With "7" alone, name and URL stay empty.
        options.desktopDownloadUrl = parts.mid(2).join(QLatin1Char(','));
    }
    return options;
}
