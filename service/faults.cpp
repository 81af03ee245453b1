/*
 * Queues deliberate failures per path and keeps a short history of requests. A fault travels from
 * arm() into a queue, out of it through take(), then as a copy through apply(), which writes or
 * withholds the reply, and pace(), which shapes how the body is sent. A single mutex guards the
 * queues, the history and the stopping flag. Delays and throttled replies sleep on the condition
 * variable with that mutex, so shutdown() can end them early.
 */
#include "faults.h"

#include "form.h"
#include "reply.h"
#include "sockets.h"

#include <httplib.h>

#include <QJsonObject>

#include <algorithm>

#include <sys/socket.h>

// arm() accepts these names and no others. apply() and pace() compare them as text, so a new name
// needs its own branch there: without one, apply() falls through to its last line and claims a
// reply that nothing has written.
const QStringList Faults::modes = {
    QStringLiteral("http-500"),
    QStringLiteral("http-201"),
    QStringLiteral("http-201-empty"),
    QStringLiteral("http-201-expired"),
    QStringLiteral("not-json"),
    QStringLiteral("no-status"),
    QStringLiteral("bad-types"),
    QStringLiteral("delay"),
    QStringLiteral("drop"),
    QStringLiteral("truncate"),
    QStringLiteral("expired"),
    QStringLiteral("throttle"),
    QStringLiteral("cut"),
};

namespace {

constexpr size_t keptRequests = 200; // of each kind
constexpr int truncatedLength = 4096;

void setJson(httplib::Response& response, int status, const QByteArray& body)
{
    response.status = status;
    response.set_content(body.toStdString(), "application/json");
}

} // namespace

QString Faults::arm(const QString& path, const QString& mode, int count, const Fault& details)
{
    if (!path.startsWith(QLatin1Char('/')))
        return QStringLiteral("path must begin with \"/\"");
    if (!modes.contains(mode))
        return QStringLiteral("mode must be one of: %1").arg(modes.join(QStringLiteral(", ")));
    if (count < 1)
        return QStringLiteral("count must be at least 1");
    // The numbers are checked just for the mode that uses them; a delay_ms sent along with "drop"
    // is ignored. pace() relies on these checks when it turns the byte counts into unsigned
    // values.
    if (mode == QLatin1String("delay") && (details.delayMs < 1 || details.delayMs > 600000))
        return QStringLiteral("delay_ms must be between 1 and 600000");
    if (mode == QLatin1String("throttle") && details.bytesPerSecond < 1)
        return QStringLiteral("bytes_per_second must be at least 1");
    if (mode == QLatin1String("cut") && details.afterBytes < 0)
        return QStringLiteral("after_bytes must be given and be at least 0");
    Fault fault = details;
    fault.mode = mode;
    if (fault.error.isEmpty())
        fault.error = QStringLiteral("Injected error");
    std::lock_guard lock(mutex_);
    // Faults of one path queue up in the order they were armed, even when the mode is the same.
    // Arming "drop" twice and then "expired" once gives two drops followed by one expired reply.
    armed_[path].push_back(Armed{fault, count});
    return {};
}

// Forgets armed faults and history together. A fault that take() has already handed out is a copy
// and still runs, and a delay in progress keeps waiting.
void Faults::clear()
{
    std::lock_guard lock(mutex_);
    armed_.clear();
    requests_.clear();
}

std::optional<Faults::Fault> Faults::take(const QString& fullPath, const QString& apiPath)
{
    std::lock_guard lock(mutex_);
    // The API path is tried first, so a fault armed under it wins over one armed under the full
    // path, and one call uses up at most one fault. A used-up queue stays in the map, hence the
    // test for an empty one.
    for (const QString& path : {apiPath, fullPath}) {
        auto found = armed_.find(path);
        if (path.isEmpty() || found == armed_.end() || found->second.empty())
            continue;
        Armed& next = found->second.front();
        // Copied before the pop, which destroys the entry that next refers to. With a count of 2,
        // the first call leaves 1 remaining and the second reaches 0 and removes the entry.
        const Fault fault = next.fault;
        if (--next.remaining == 0)
            found->second.pop_front();
        return fault;
    }
    return std::nullopt;
}

bool Faults::apply(const Fault& fault, const httplib::Request& request, httplib::Response& response)
{
    const QString& mode = fault.mode;
    if (mode == QLatin1String("delay")) {
        std::unique_lock lock(mutex_);
        // The wait releases the mutex, so other requests can go on using this object meanwhile. It
        // ends after delayMs or as soon as stopping_ is set, and the request is then handled
        // normally in both cases.
        wake_.wait_for(lock, std::chrono::milliseconds(fault.delayMs), [this] { return stopping_; });
        return false;
    }
    if (mode == QLatin1String("throttle") || mode == QLatin1String("cut"))
        return false; // answered as usual, sent through pace()
    if (mode == QLatin1String("drop")) {
        const int fd = sockets::connection(request.remote_port, request.local_port);
        if (fd >= 0) {
            // Reset rather than close politely: the client sees the connection fail with no reply.
            const linger reset{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::shutdown(fd, SHUT_RDWR);
        }
        // When no matching socket was found, the connection stays open and the client gets this
        // plain 500 instead.
        response.status = 500;
        return true;
    }
    if (mode == QLatin1String("truncate")) {
        // Announces 4096 bytes; pace() sends half of them and hangs up.
        setJson(response, 200, QByteArray(truncatedLength, ' '));
        return true;
    }
    // Backslashes must be doubled before quotes are escaped; the other way round, the backslash
    // added for a quote would itself be doubled and the quote would end the JSON string.
    const QByteArray error = fault.error.toUtf8().replace('\\', "\\\\").replace('"', "\\\"");
    if (mode == QLatin1String("http-500"))
        setJson(response, 500, R"({"status":false,"message":"Internal server error"})");
    else if (mode == QLatin1String("http-201"))
        setJson(response, 201, "{\"error\":\"" + error + "\"}");
    else if (mode == QLatin1String("http-201-empty"))
        setJson(response, 201, "{}");
    else if (mode == QLatin1String("http-201-expired"))
        setJson(response, 201, QByteArray::fromStdString(Reply::fail(sessionExpiredMessage).body()));
    else if (mode == QLatin1String("not-json")) {
        response.status = 200;
        response.set_content("<html><body>Service temporarily unavailable</body></html>", "text/html");
    } else if (mode == QLatin1String("no-status"))
        setJson(response, 200, R"({"message":"Injected reply without status","data":null})");
    else if (mode == QLatin1String("bad-types"))
        setJson(response, 200, R"({"status":"true","message":42,"data":null})");
    else if (mode == QLatin1String("expired"))
        setJson(response, 200, QByteArray::fromStdString(Reply::fail(sessionExpiredMessage).body()));
    return true;
}

Pace Faults::pace(const Fault& fault)
{
    if (fault.mode == QLatin1String("truncate") || fault.mode == QLatin1String("cut")) {
        // For "truncate" this is 4096 / 2 = 2048 bytes, less than the length announced by apply().
        // The limit is captured by value because the sender may run after the fault is gone.
        const std::uint64_t limit = fault.mode == QLatin1String("cut") ? fault.afterBytes : truncatedLength / 2;
        return [limit](httplib::ContentProvider provider) { return cut(std::move(provider), limit); };
    }
    if (fault.mode != QLatin1String("throttle"))
        return {};
    return [this, rate = std::uint64_t(fault.bytesPerSecond)](httplib::ContentProvider provider) {
        // The callback sleeps until the given time and answers true when it was reached, false
        // when shutdown() interrupted it. It captures this, so the Faults object must outlive the
        // replies it paces.
        return paced(std::move(provider), rate, [this](std::chrono::steady_clock::time_point due) {
            std::unique_lock lock(mutex_);
            return !wake_.wait_until(lock, due, [this] { return stopping_; });
        });
    };
}

void Faults::record(const QString& apiPath, const Form& form, const httplib::Request& request, bool keyMatches)
{
    QJsonArray fields;
    for (const FormPart& part : form.parts()) {
        QJsonObject field{{QStringLiteral("name"), part.name}};
        if (part.isFile) {
            field.insert(QStringLiteral("file_name"), part.fileName);
            field.insert(QStringLiteral("content_type"), part.contentType);
            field.insert(QStringLiteral("size"), part.size);
        } else {
            // Text fields are kept with their value; for files, the branch above keeps the name,
            // type and size but not the contents.
            field.insert(QStringLiteral("value"), QString::fromUtf8(part.data));
        }
        fields.append(field);
    }
    QJsonObject entry{
        {QStringLiteral("path"), apiPath},
        {QStringLiteral("method"), QString::fromStdString(request.method)},
        {QStringLiteral("content_type"), QString::fromStdString(request.get_header_value("Content-Type"))},
        {QStringLiteral("authorization_present"), request.has_header("Authorization")},
        {QStringLiteral("authorization_matches"), keyMatches},
        {QStringLiteral("fields"), fields},
    };
    keep({apiPath, entry, {}});
}

void Faults::recordDownload(const QString& fullPath, const httplib::Request& request, int status, ByteCount sent)
{
    const QJsonObject entry{
        {QStringLiteral("path"), fullPath},
        {QStringLiteral("method"), QString::fromStdString(request.method)},
        {QStringLiteral("range"), QString::fromStdString(request.get_header_value("Range"))},
        {QStringLiteral("status"), status},
    };
    keep({fullPath, entry, std::move(sent)});
}

void Faults::keep(Kept request)
{
    // API requests and downloads each keep their own last ones, so the pictures of a page or
    // the pieces of a video never push out the API requests a test looks for.
    const auto sameKind = [download = bool(request.sent)](const Kept& kept) { return bool(kept.sent) == download; };
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
    // The new entry is already counted, so the 201st of a kind pushes out the oldest of that kind,
    // which find_if meets first, and 200 remain.
    if (size_t(std::count_if(requests_.begin(), requests_.end(), sameKind)) > keptRequests)
        requests_.erase(std::find_if(requests_.begin(), requests_.end(), sameKind));
}

QJsonArray Faults::recorded(const QString& path, int limit) const
{
    std::lock_guard lock(mutex_);
    QJsonArray list;
    for (auto it = requests_.rbegin(); it != requests_.rend() && list.size() < limit; ++it) {
        if (!path.isEmpty() && it->path != path)
            continue;
        QJsonObject entry = it->entry;
        // The counter is read now rather than when the request was recorded, so asking again
        // during a download can give a larger number.
        if (it->sent)
            entry.insert(QStringLiteral("bytes_sent"), qint64(it->sent->load()));
        list.append(entry);
    }
    return list; // newest first
}

void Faults::shutdown()
{
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a waiter cannot test the flag, miss the notification and then
    // sleep on. The flag stays set, so later delays return at once.
    stopping_ = true;
    wake_.notify_all();
}
