/*
 * Supplies the table of clients that a stream lookup can present itself as, each with a request
 * context and HTTP headers. configuredClients() takes the table from the settings and falls back
 * to the built-in one. Both are JSON text and go through parseClients(), so they meet the same
 * checks, and clientFromJson() handles one entry. The order of the list is kept, because clients
 * are tried in that order.
 */
#include "platform/lookupclients.h"

#include "core/config.h"
#include "core/jsonreader.h"
#include "core/logcategories.h"

namespace streamlookup {
namespace {

// Clients whose replies carry direct stream addresses come first; the web
// client, whose streams are mostly ciphered, is the last resort.
const char kDefaultTable[] = R"json([
  {"context": {"clientName": "ANDROID", "clientVersion": "19.09.37", "androidSdkVersion": 30,
               "osName": "Android", "osVersion": "11", "hl": "en", "gl": "US"},
   "headers": {"User-Agent": "com.google.android.youtube/19.09.37 (Linux; U; Android 11) gzip",
               "X-YouTube-Client-Name": "3", "X-YouTube-Client-Version": "19.09.37"}},
  {"context": {"clientName": "IOS", "clientVersion": "19.09.3", "deviceModel": "iPhone14,3",
               "hl": "en", "gl": "US"},
   "headers": {"User-Agent": "com.google.ios.youtube/19.09.3 (iPhone14,3; U; CPU iOS 15_6 like Mac OS X)",
               "X-YouTube-Client-Name": "5", "X-YouTube-Client-Version": "19.09.3"}},
  {"context": {"clientName": "WEB", "clientVersion": "2.20240304.00.00", "hl": "en", "gl": "US"},
   "headers": {"X-YouTube-Client-Name": "1", "X-YouTube-Client-Version": "2.20240304.00.00"}}
])json";

// Builds one entry or throws ParseError. listFrom() does not catch it, so one bad entry refuses
// the whole table.
LookupClient clientFromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    LookupClient client;
    client.context = r.object(QStringLiteral("context"));
    const json::Reader context(client.context);
    // These two reads are made only for their checks: they throw when the name or version is
    // missing or not a text. The context is kept whole, with any further keys it holds.
    context.string(QStringLiteral("clientName"));
    context.string(QStringLiteral("clientVersion"));
    // Headers may be left out, which gives an empty list. Any other value that is not an object,
    // null included, is refused in the branch below instead of being ignored.
    if (r.any(QStringLiteral("headers")).isObject()) {
        const QJsonObject headers = r.object(QStringLiteral("headers"));
        const json::Reader h(headers);
        for (auto it = headers.begin(); it != headers.end(); ++it) {
            const QString value = h.string(it.key());
            // A line break would start another header of the request.
            if (it.key().contains(QLatin1Char('\n')) || it.key().contains(QLatin1Char('\r'))
                || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
                throw json::ParseError(QStringLiteral("header \"%1\" holds a line break").arg(it.key()));
            client.headers.append({it.key().toLatin1(), value.toUtf8()});
        }
    } else if (!r.any(QStringLiteral("headers")).isUndefined()) {
        r.object(QStringLiteral("headers")); // present but not an object: refused
    }
    return client;
}

} // namespace

// A table that is returned has at least one client, so callers need not handle an empty one.
QList<LookupClient> parseClients(const QByteArray& text)
{
    const QList<LookupClient> clients = json::listFrom(json::parseText(text), &clientFromJson);
    if (clients.isEmpty())
        throw json::ParseError(QStringLiteral("the client table is empty"));
    return clients;
}

QList<LookupClient> defaultClients()
{
    return parseClients(QByteArray(kDefaultTable));
}

// A table in the settings replaces the built-in one and is not merged with it, so it must list
// every client that is wanted.
QList<LookupClient> configuredClients()
{
    const QString setting = Config::instance()->value(QStringLiteral("stream-lookup-clients")).trimmed();
    if (setting.isEmpty())
        return defaultClients();
    try {
        // The conversion happens inside the try, so bad content in the setting costs only the
        // custom table. The fallback in the handler is outside it: an error in the built-in table
        // would reach the caller.
        return parseClients(setting.toUtf8());
    } catch (const json::ParseError& e) {
        qCWarning(lcLookup) << "stream-lookup-clients is unusable, the built-in table is used:" << e.what();
        return defaultClients();
    }
}

} // namespace streamlookup
