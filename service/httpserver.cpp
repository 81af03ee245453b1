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

// A connection holds a worker only while it sends a request (at most headerTimeout for the
// request line and headers), while it is answered, and for up to keepAliveSeconds between
// requests; enough workers that the client's parallel downloads, a test's idle connections
// and a few slow senders together never leave a request waiting for one.
constexpr int workerThreads = 128;
constexpr int keepAliveSeconds = 5;
constexpr std::chrono::milliseconds headerTimeout{5000};
// Room for the form's text fields and part headers on top of the file bytes.
constexpr quint64 formOverhead = 1 << 20;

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

    server_.new_task_queue = [] { return new httplib::ThreadPool(workerThreads); };
    server_.set_keep_alive_max_count(1000);
    server_.set_keep_alive_timeout(keepAliveSeconds);
    server_.setHeaderTimeout(headerTimeout);
    server_.set_payload_max_length(size_t(service_.options.maxUploadBytes + formOverhead));
    // Between the parts of a body; uploads from a live client never pause this long.
    server_.set_read_timeout(10);
    server_.set_write_timeout(30);
    server_.set_tcp_nodelay(true);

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
                return setJson(response, {{"status", false}, {"message", "Missing or wrong client key."}}, 401);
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
    server_.listen_after_bind();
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

void HttpServer::handleApi(const httplib::Request& request, httplib::Response& response,
                           const httplib::ContentReader& reader)
{
    const QString apiPath = text(request.matches[1].str());
    // Read the whole body first, whatever the outcome, so the connection stays in step.
    Form form;
    std::optional<QString> formError;
    try {
        form = Form::read(request, reader, {service_.options.maxUploadBytes});
    } catch (const ApiError& error) {
        formError = error.message;
    }
    const bool authorized = keyMatches(request);
    if (service_.options.enableFaults)
        service_.faults.record(apiPath, form, request, authorized);
    if (response.status == 413) {
        // The library stopped reading at its hard limit; what is left of the body is unread.
        response.set_header("Connection", "close");
        return setReply(response, Reply::fail(uploadTooLarge(service_.options.maxUploadBytes).message));
    }
    if (!authorized)
        return setJson(response, {{"status", false}, {"message", "Missing or wrong client key."}}, 401);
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
    setReply(response, resendKey.isEmpty() ? make() : service_.resends.answer(resendKey, make));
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
    try {
        const Form form = Form::read(request, reader, {formOverhead});
        if (!keyMatches(request))
            return setJson(response, {{"status", false}, {"message", "Missing or wrong client key."}}, 401);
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
        setReply(response, Reply::fail(error.message));
    }
}
