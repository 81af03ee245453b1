#include "httpserver.h"

#include "api/player.h"
#include "context.h"
#include "log.h"
#include "secrets.h"
#include "service.h"
#include "serviceclock.h"
#include "timetext.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// All text fields of a form together; and what a body may carry beyond its files and text:
// the multipart framing of its parts and the framing of its chunks.
constexpr qsizetype textLimit = 1 << 20;
constexpr std::uint64_t framingLimit = 1 << 20;
// After a refusal that leaves a body unread, what the client may still send is thrown away so
// that it gets to read the refusal: little for a client without the key, up to a whole upload
// for one that has it.
constexpr std::uint64_t keylessDiscard = 64 * 1024;
constexpr std::uint64_t keyedDiscard = 64ULL << 20;

bool hasBody(const httplib::Request& request)
{
    return request.get_header_value<uint64_t>("Content-Length") > 0 || request.has_header("Transfer-Encoding");
}

// Whether the request must carry the client key: the API and the admin endpoints.
bool needsKey(const std::string& path)
{
    return path.rfind(HttpServer::apiBase, 0) == 0 || path.rfind("/__admin/", 0) == 0;
}

void setJson(httplib::Response& response, const QJsonObject& object, int status = 200)
{
    response.status = status;
    response.set_content(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

void setReply(httplib::Response& response, const Reply& reply)
{
    response.status = 200;
    response.set_content(reply.body(), "application/json");
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

HttpServer::HttpServer(Service& service) : service_(service)
{
    for (auto list : {authEndpoints, dashboardEndpoints, courseEndpoints, videoEndpoints, testListEndpoints,
                      testMarksEndpoints, objectiveEndpoints, doubtEndpoints, liveEndpoints}) {
        for (const Endpoint& endpoint : list())
            endpoints_.emplace(endpoint.path, endpoint);
    }

    const Options& options = service_.options;
    ConnectionLimits limits;
    limits.idle = std::chrono::seconds(options.idleTimeoutSeconds);
    limits.head = std::chrono::seconds(options.headTimeoutSeconds);
    limits.body = std::chrono::seconds(options.bodyTimeoutSeconds);
    limits.send = std::chrono::seconds(options.sendTimeoutSeconds);
    limits.minRate = std::uint64_t(options.minRate);
    server_.setLimits(limits, size_t(options.maxConnections));
    server_.set_keep_alive_max_count(1000);
    // The library refuses a longer body by its announced length, but still reads it all: the
    // handlers refuse it before that. Bodies the library reads itself (no handler here wants one)
    // stop at the connection's own limit, limits.maxBody.
    server_.set_payload_max_length(size_t(bodyLimit()));
    // A client that waits for "100 Continue" before sending its body learns at once that it
    // has no key, and sends nothing.
    server_.set_expect_100_continue_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!needsKey(request.path) || keyMatches(request))
            return 100;
        Listener::closeAfterReply(keylessDiscard);
        setJson(response, {{"status", false}, {"message", "Missing or wrong client key."}}, 401);
        response.set_header("Connection", "close");
        // The library gives a reply from here no length of its own.
        response.set_header("Content-Length", std::to_string(response.body.size()));
        return 401;
    });

    server_.Post(std::string(apiBase) + "(/.*)",
                 [this](const httplib::Request& request, httplib::Response& response,
                        const httplib::ContentReader& reader) { handleApi(request, response, reader); });
    server_.Get("/files/(.+)", [this](const httplib::Request& request, httplib::Response& response) {
        handleFile(request, response);
    });
    server_.Post("/youtubei/v1/player", [this](const httplib::Request& request, httplib::Response& response) {
        Pace pace;
        if (applyFault(text(request.path), {}, request, response, pace))
            return;
        answerPlayer(service_, request, response);
        paceBody(response, pace);
    });
    server_.Get("/health", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"status":true,"message":"ok"})", "application/json");
    });
    if (service_.options.enableFaults) {
        auto admin = [this](const httplib::Request& request, httplib::Response& response,
                            const httplib::ContentReader& reader) { handleAdmin(request, response, reader); };
        server_.Post("/__admin/(faults|faults/clear)", admin);
        server_.Get("/__admin/requests", [this](const httplib::Request& request, httplib::Response& response) {
            if (!keyMatches(request))
                return refuseKey(request, response);
            const QString path = text(request.get_param_value("path"));
            const int limit = request.has_param("limit") ? std::atoi(request.get_param_value("limit").c_str()) : 20;
            setJson(response,
                    {{"status", true},
                     {"message", "Success"},
                     {"data", service_.faults.recorded(path, qBound(1, limit, 200))}});
        });
    }
    // cpp-httplib compresses brotli at its slowest setting (quality 11), about a
    // second for a 700 KB reply: far more than a production server spends on a
    // dynamic reply. Clients that accept brotli get gzip instead. The request
    // is the server's own, not const, object; only its copy of the header changes.
    server_.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        auto& headers = const_cast<httplib::Request&>(request).headers;
        const auto found = headers.find("Accept-Encoding");
        if (found != headers.end()) {
            QStringList kept;
            for (const QString& coding : QString::fromStdString(found->second).split(QLatin1Char(','))) {
                if (coding.section(QLatin1Char(';'), 0, 0).trimmed().compare(QLatin1String("br"), Qt::CaseInsensitive))
                    kept.append(coding.trimmed());
            }
            found->second = kept.join(QStringLiteral(", ")).toStdString();
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Every reply, errors included, says what time it is on the service's clock.
    server_.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", timetext::httpDate(serviceclock::now()).toStdString());
    });
    server_.set_exception_handler([](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
        servicelog::write(QStringLiteral("unexpected failure while serving %1").arg(text(request.path)));
        setJson(response, {{"status", false}, {"message", "The service could not complete this request."}}, 500);
    });
    if (service_.options.verbose) {
        server_.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            servicelog::write(
                QStringLiteral("%1 %2 -> %3").arg(text(request.method), text(request.path)).arg(response.status));
        });
    }
}

int HttpServer::bind(const QString& host, int port)
{
    return server_.bind(host.toStdString(), port);
}

void HttpServer::run()
{
    server_.run();
}

void HttpServer::stop()
{
    service_.faults.shutdown();
    server_.shutdown();
}

bool HttpServer::keyMatches(const httplib::Request& request) const
{
    return request.has_header("Authorization")
        && secrets::sameBytes(QByteArray::fromStdString(request.get_header_value("Authorization")),
                              service_.options.clientKey.toUtf8());
}

bool HttpServer::applyFault(const QString& fullPath, const QString& apiPath, const httplib::Request& request,
                            httplib::Response& response, Pace& pace)
{
    if (!service_.options.enableFaults)
        return false;
    const auto fault = service_.faults.take(fullPath, apiPath);
    if (!fault)
        return false;
    pace = chained(pace, service_.faults.pace(*fault));
    if (!service_.faults.apply(*fault, request, response))
        return false;
    paceBody(response, pace);
    return true;
}

std::uint64_t HttpServer::bodyLimit() const
{
    return service_.options.maxUploadBytes + std::uint64_t(textLimit) + framingLimit;
}

void HttpServer::refuseKey(const httplib::Request& request, httplib::Response& response)
{
    // Before a byte of the body is read: a client without the key gets nothing held for it.
    if (hasBody(request)) {
        Listener::closeAfterReply(keylessDiscard);
        response.set_header("Connection", "close");
    }
    setJson(response, {{"status", false}, {"message", "Missing or wrong client key."}}, 401);
}

void HttpServer::leaveUnread(httplib::Response& response)
{
    Listener::closeAfterReply(keyedDiscard);
    response.set_header("Connection", "close");
}

void HttpServer::handleApi(const httplib::Request& request, httplib::Response& response,
                           const httplib::ContentReader& reader)
{
    const QString apiPath = text(request.matches[1].str());
    if (!keyMatches(request)) {
        if (service_.options.enableFaults)
            service_.faults.record(apiPath, Form(), request, false);
        return refuseKey(request, response);
    }
    Form form;
    std::optional<QString> formError;
    if (request.get_header_value<uint64_t>("Content-Length") > bodyLimit()) {
        // Refused by its announced length, before any of it is read.
        formError = uploadTooLarge(service_.options.maxUploadBytes).message;
        leaveUnread(response);
    } else {
        Listener::limitBody(bodyLimit());
        try {
            form = Form::read(request, reader,
                              {service_.options.maxUploadBytes, textLimit, service_.files.uploadFolder()});
        } catch (const ApiError& error) {
            // Reading stopped there; the rest of the body stays unread.
            formError
                = Listener::bodyOverLimit() ? uploadTooLarge(service_.options.maxUploadBytes).message : error.message;
            leaveUnread(response);
        }
    }
    if (service_.options.enableFaults)
        service_.faults.record(apiPath, form, request, true);
    Pace pace;
    if (applyFault(text(request.path), apiPath, request, response, pace))
        return;
    answerEndpoint(apiPath, request, std::move(form), formError, response);
    paceBody(response, pace);
}

void HttpServer::answerEndpoint(const QString& apiPath, const httplib::Request& request, Form form,
                                const std::optional<QString>& formError, httplib::Response& response)
{
    const auto found = endpoints_.find(apiPath.toStdString());
    if (found == endpoints_.end())
        return setJson(response, {{"status", false}, {"message", "Unknown endpoint."}}, 404);
    if (formError)
        return setReply(response, Reply::fail(*formError));

    const Endpoint& endpoint = found->second;
    const QByteArray resendKey = endpoint.createsRecords ? Resends::key(apiPath, request, form) : QByteArray();
    auto make = [&]() {
        Context context(service_, request, std::move(form));
        // The session check and the handler's reads share one read transaction.
        const Db::ReadScope reads(service_.db);
        try {
            if (endpoint.needsSession)
                context.user();
            return endpoint.handler(context);
        } catch (const ApiError& error) {
            return Reply::fail(error.message);
        } catch (const SessionExpired&) {
            return Reply::fail(sessionExpiredMessage);
        } catch (const std::exception& error) {
            servicelog::write(QStringLiteral("%1 failed: %2").arg(apiPath, QString::fromUtf8(error.what())));
            return Reply::fail(QStringLiteral("The service could not complete this request."));
        }
    };
    const Reply reply = resendKey.isEmpty() ? make() : service_.resends.answer(resendKey, make);
    if (reply.notBefore)
        Listener::replyAt(*reply.notBefore);
    setReply(response, reply);
}

void HttpServer::handleFile(const httplib::Request& request, httplib::Response& response)
{
    const QString path = text(request.path);
    if (!service_.options.enableFaults)
        return service_.files.serve(text(request.matches[1].str()), request, response);
    // Tests of interrupted downloads need to know how far a reply got, so every reply here is
    // counted as it goes out and kept with the request.
    auto sent = std::make_shared<std::atomic<std::uint64_t>>(0);
    Pace pace = [sent](httplib::ContentProvider provider) { return counted(std::move(provider), sent); };
    if (!applyFault(path, {}, request, response, pace)) {
        service_.files.serve(text(request.matches[1].str()), request, response, pace);
        paceBody(response, pace); // a refusal's text; a file's body is paced already
    }
    service_.faults.recordDownload(path, request, response.status, std::move(sent));
}

void HttpServer::handleAdmin(const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& reader)
{
    if (!keyMatches(request))
        return refuseKey(request, response);
    try {
        Listener::limitBody(bodyLimit());
        const Form form = Form::read(request, reader, {0, textLimit});
        if (request.matches[1] == "faults/clear") {
            service_.faults.clear();
            return setReply(response, Reply::ok(QJsonValue::Null, QStringLiteral("Faults cleared.")));
        }
        const QString path = form.text(QStringLiteral("path"));
        const QString mode = form.text(QStringLiteral("mode"));
        const int count = form.optionalInt(QStringLiteral("count")).value_or(1);
        Faults::Fault details;
        details.delayMs = int(form.optionalInt(QStringLiteral("delay_ms")).value_or(0));
        details.error = form.text(QStringLiteral("error"));
        details.bytesPerSecond = form.optionalInt(QStringLiteral("bytes_per_second")).value_or(0);
        details.afterBytes = form.optionalInt(QStringLiteral("after_bytes")).value_or(-1);
        const QString problem = service_.faults.arm(path, mode, count, details);
        if (!problem.isEmpty())
            return setReply(response, Reply::fail(problem));
        setReply(
            response,
            Reply::ok(QJsonValue::Null, QStringLiteral("Fault armed: %1 x%2 on %3").arg(mode).arg(count).arg(path)));
    } catch (const ApiError& error) {
        leaveUnread(response);
        setReply(response, Reply::fail(error.message));
    }
}
