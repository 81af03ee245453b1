#pragma once

// HostileProxy: stands between the client and a real qor-service and makes the
// replies of chosen paths hostile, keeping their shape: the reply grown to a
// given size by repeating the elements of its longest list (a leaderboard of
// 40,000 rows), or its texts made a mebibyte long. Everything else passes
// through unchanged, so a test reaches the page as a user would, on the
// service's real data.
//
//   HostileProxy proxy(service.origin());
//   proxy.baseUrl();                                   // point the client here
//   proxy.grow("/objective-question-result", 4 << 20); // the next replies: 4 MiB
//   proxy.longTexts("/doubts-list", 1 << 20);          // texts of 1 MiB each
//   proxy.clear();
//
// It serves on its own threads, so that writing a large reply never holds
// the test's event loop (which is the client's), and streams what it grows: a
// 40 MiB reply costs it no more memory than the service's own.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class HostileProxy
{
public:
    explicit HostileProxy(const QString& serviceOrigin)
    {
        const QUrl origin(serviceOrigin);
        m_servicePort = quint16(origin.port());
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_listener, 64) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }
    ~HostileProxy()
    {
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        if (m_acceptor.joinable())
            m_acceptor.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(m_mutex);
            for (int fd : m_open)
                ::shutdown(fd, SHUT_RDWR);
            workers.swap(m_workers);
        }
        for (std::thread& t : workers)
            t.join();
    }
    HostileProxy(const HostileProxy&) = delete;
    HostileProxy& operator=(const HostileProxy&) = delete;

    bool isRunning() const { return m_port != 0; }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QString baseUrl() const { return origin() + QStringLiteral("/backend/api/v1"); }

    // Every reply of `apiPath` from now on is grown to about `bytes` (at least
    // that many) by repeating the elements of the longest list in its data.
    void grow(const QString& apiPath, qint64 bytes) { setRule(apiPath, {Rule::grow, bytes}); }
    // Every text of the replies of `apiPath` that reads as words (not an
    // address, a number or a date) becomes `bytes` long, up to `count` texts.
    void longTexts(const QString& apiPath, qint64 bytes, int count = 6)
    {
        setRule(apiPath, {Rule::longTexts, bytes, count});
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_rules.clear();
    }
    // How many replies were made hostile so far.
    int hostileReplies() const { return m_hostile; }

    // The reply text grown to `bytes`, as grow() sends it (for a test that
    // reads it without the network). Empty when the data holds no list.
    static QByteArray grown(const QByteArray& body, qint64 bytes)
    {
        QByteArray out;
        const Growth growth = growthOf(body, bytes);
        if (!growth.valid)
            return out;
        growth.write([&out](const char* data, qsizetype size) {
            out.append(data, size);
            return true;
        });
        return out;
    }

private:
    struct Rule
    {
        enum Kind { grow, longTexts } kind;
        qint64 bytes = 0;
        int count = 0;
    };

    void setRule(const QString& apiPath, Rule rule)
    {
        std::lock_guard lock(m_mutex);
        m_rules[QStringLiteral("/backend/api/v1") + apiPath] = rule;
    }

    // The reply with its longest list repeated: the text before the list's
    // first element, the elements over and over, the text after its last.
    struct Growth
    {
        bool valid = false;
        QByteArray head;
        QList<QByteArray> elements;
        qint64 repeats = 0; // elements written in all
        QByteArray tail;

        qint64 size() const
        {
            qint64 total = head.size() + tail.size() + qMax<qint64>(0, repeats - 1); // the commas
            for (qint64 i = 0; i < repeats; ++i)
                total += elements[int(i % elements.size())].size();
            return total;
        }
        bool write(const std::function<bool(const char*, qsizetype)>& out) const
        {
            if (!out(head.constData(), head.size()))
                return false;
            QByteArray chunk;
            for (qint64 i = 0; i < repeats; ++i) {
                if (i > 0)
                    chunk.append(',');
                chunk.append(elements[int(i % elements.size())]);
                if (chunk.size() >= (1 << 16)) {
                    if (!out(chunk.constData(), chunk.size()))
                        return false;
                    chunk.clear();
                }
            }
            return out(chunk.constData(), chunk.size()) && out(tail.constData(), tail.size());
        }
    };

    static int longestList(const QJsonValue& value)
    {
        int best = value.isArray() ? int(value.toArray().size()) : 0;
        if (value.isArray()) {
            for (const QJsonValue& v : value.toArray())
                best = qMax(best, longestList(v));
        } else if (value.isObject()) {
            for (const QJsonValue& v : value.toObject())
                best = qMax(best, longestList(v));
        }
        return best;
    }
    // The value with its (first) list of `size` elements replaced by the
    // marker text; the elements go to `elements`.
    static QJsonValue cut(const QJsonValue& value, int size, const QString& marker, QJsonArray& elements, bool& done)
    {
        if (done)
            return value;
        if (value.isArray()) {
            QJsonArray array = value.toArray();
            if (array.size() == size) {
                done = true;
                elements = array;
                return marker;
            }
            for (qsizetype i = 0; i < array.size() && !done; ++i)
                array[i] = cut(array[i], size, marker, elements, done);
            return array;
        }
        if (value.isObject()) {
            QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end() && !done; ++it)
                it.value() = cut(it.value(), size, marker, elements, done);
            return object;
        }
        return value;
    }

    static Growth growthOf(const QByteArray& body, qint64 bytes)
    {
        Growth growth;
        QJsonObject envelope = QJsonDocument::fromJson(body).object();
        const QJsonValue data = envelope.value(QStringLiteral("data"));
        const int size = longestList(data);
        if (size == 0)
            return growth;
        const QString marker = QStringLiteral("@@hostile-list@@");
        QJsonArray elements;
        bool done = false;
        envelope.insert(QStringLiteral("data"), cut(data, size, marker, elements, done));
        const QByteArray text = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
        const qsizetype at = text.indexOf("\"" + marker.toUtf8() + "\"");
        growth.head = text.left(at) + '[';
        growth.tail = ']' + text.mid(at + marker.size() + 2);
        qint64 each = 0;
        for (const QJsonValue& element : elements) {
            growth.elements.append(QJsonDocument(QJsonArray{element}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
            each += growth.elements.last().size() + 1;
        }
        const qint64 room = qMax<qint64>(0, bytes - growth.head.size() - growth.tail.size());
        growth.repeats = qMax<qint64>(1, (room * elements.size() + each - 1) / each);
        while (growth.size() < bytes)
            ++growth.repeats;
        growth.valid = true;
        return growth;
    }

    static bool looksLikeWords(const QString& text)
    {
        if (text.size() < 3 || text.startsWith(QLatin1String("http")) || text.contains(QLatin1Char('/')))
            return false;
        bool letters = false;
        for (const QChar c : text) {
            if (c.isDigit() || c == QLatin1Char(':') || c == QLatin1Char('-'))
                continue;
            letters = letters || c.isLetter();
        }
        // Dates and times are digits with their separators only.
        return letters && !text.contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d")));
    }
    static QJsonValue lengthen(const QJsonValue& value, const QString& longText, int& left)
    {
        if (left <= 0)
            return value;
        if (value.isString() && looksLikeWords(value.toString())) {
            --left;
            return value.toString() + longText;
        }
        if (value.isArray()) {
            QJsonArray array = value.toArray();
            for (auto&& item : array)
                item = lengthen(item, longText, left);
            return array;
        }
        if (value.isObject()) {
            QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (it.key() != QLatin1String("message") && it.key() != QLatin1String("status"))
                    it.value() = lengthen(it.value(), longText, left);
            }
            return object;
        }
        return value;
    }
    static QByteArray withLongTexts(const QByteArray& body, qint64 bytes, int count)
    {
        QJsonObject envelope = QJsonDocument::fromJson(body).object();
        QString longText;
        const QString words = QStringLiteral(" and a very long text that goes on");
        while (longText.size() < bytes)
            longText += words;
        envelope.insert(QStringLiteral("data"), lengthen(envelope.value(QStringLiteral("data")), longText, count));
        return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    }

    // --- the sockets ---

    static bool sendAll(int fd, const char* data, qsizetype size)
    {
        while (size > 0) {
            const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
            if (sent <= 0) {
                if (sent < 0 && errno == EINTR)
                    continue;
                return false;
            }
            data += sent;
            size -= sent;
        }
        return true;
    }
    // Reads one HTTP message (head and a body of Content-Length bytes) from
    // `fd` into `out`; false when the peer is gone first.
    static bool readMessage(int fd, QByteArray& buffer, QByteArray& head, QByteArray& body, bool untilClose)
    {
        qsizetype end = -1;
        char chunk[65536];
        while ((end = buffer.indexOf("\r\n\r\n")) < 0) {
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            buffer.append(chunk, got);
        }
        head = buffer.left(end + 4);
        buffer.remove(0, end + 4);
        qint64 length = -1;
        for (const QByteArray& line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (length < 0 && !untilClose)
            length = 0;
        while (length < 0 || buffer.size() < length) {
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) {
                if (length < 0)
                    break;
                return false;
            }
            buffer.append(chunk, got);
        }
        body = length < 0 ? buffer : buffer.left(length);
        buffer.remove(0, body.size());
        return true;
    }
    static QByteArray withHeader(QByteArray head, const QByteArray& name, const QByteArray& value)
    {
        QList<QByteArray> lines = head.trimmed().split('\n');
        QByteArray out;
        for (const QByteArray& line : lines) {
            if (!line.trimmed().toLower().startsWith(name.toLower() + ':'))
                out += line.trimmed() + "\r\n";
        }
        return out + name + ": " + value + "\r\n";
    }

    void acceptLoop()
    {
        while (!m_stopping) {
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                if (m_stopping)
                    return;
                continue;
            }
            std::lock_guard lock(m_mutex);
            m_open.push_back(fd);
            m_workers.emplace_back([this, fd] { serve(fd); });
        }
    }

    int connectToService() const
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(m_servicePort);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    void serve(int client)
    {
        QByteArray buffer;
        QByteArray head, body;
        while (!m_stopping && readMessage(client, buffer, head, body, false)) {
            const QByteArray requestLine = head.left(head.indexOf("\r\n"));
            const QString path = QString::fromLatin1(requestLine.split(' ').value(1)).section(QLatin1Char('?'), 0, 0);
            std::optional<Rule> rule;
            {
                std::lock_guard lock(m_mutex);
                if (m_rules.contains(path))
                    rule = m_rules.value(path);
            }
            // One connection to the service per request, closed by it after the reply.
            const int service = connectToService();
            if (service < 0)
                break;
            const QByteArray forwarded
                = withHeader(withHeader(head, "Connection", "close"), "Accept-Encoding", "identity") + "\r\n" + body;
            QByteArray replyBuffer, replyHead, replyBody;
            const bool got = sendAll(service, forwarded.constData(), forwarded.size())
                && readMessage(service, replyBuffer, replyHead, replyBody, true);
            ::close(service);
            if (!got)
                break;
            if (!rule) {
                const QByteArray out = withHeader(withHeader(replyHead, "Connection", "keep-alive"), "Content-Length",
                                                  QByteArray::number(replyBody.size()))
                    + "\r\n" + replyBody;
                if (!sendAll(client, out.constData(), out.size()))
                    break;
                continue;
            }
            ++m_hostile;
            bool sent = false;
            if (rule->kind == Rule::grow) {
                const Growth growth = growthOf(replyBody, rule->bytes);
                const QByteArray outHead
                    = withHeader(withHeader(replyHead, "Connection", "keep-alive"), "Content-Length",
                                 QByteArray::number(growth.valid ? growth.size() : replyBody.size()))
                    + "\r\n";
                sent = sendAll(client, outHead.constData(), outHead.size())
                    && (growth.valid
                            ? growth.write([client](const char* d, qsizetype n) { return sendAll(client, d, n); })
                            : sendAll(client, replyBody.constData(), replyBody.size()));
            } else {
                const QByteArray longer = withLongTexts(replyBody, rule->bytes, rule->count);
                const QByteArray out = withHeader(withHeader(replyHead, "Connection", "keep-alive"), "Content-Length",
                                                  QByteArray::number(longer.size()))
                    + "\r\n" + longer;
                sent = sendAll(client, out.constData(), out.size());
            }
            if (!sent)
                break;
        }
        ::close(client);
        std::lock_guard lock(m_mutex);
        m_open.erase(std::remove(m_open.begin(), m_open.end(), client), m_open.end());
    }

    int m_listener = -1;
    quint16 m_port = 0;
    quint16 m_servicePort = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_hostile{0};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<int> m_open;
    std::vector<std::thread> m_workers;
    QMap<QString, Rule> m_rules;
};
