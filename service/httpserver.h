#pragma once

#include "api/endpoints.h"
#include "form.h"
#include "listener.h"
#include "pace.h"

#include <QString>

#include <optional>
#include <unordered_map>

struct Service;

// The HTTP side: routes, the client-key check, fault injection, and the envelope.
class HttpServer
{
public:
    static constexpr const char* apiBase = "/backend/api/v1";

    explicit HttpServer(Service& service);

    // Binds; port 0 picks a free one. Answers the bound port, or -1.
    int bind(const QString& host, int port);
    void run();  // blocks until stop()
    void stop(); // safe from any thread

private:
    void handleApi(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader);
    void handleFile(const httplib::Request& request, httplib::Response& response);
    void handleAdmin(const httplib::Request& request, httplib::Response& response,
                     const httplib::ContentReader& reader);
    void answerEndpoint(const QString& apiPath, const httplib::Request& request, Form form,
                        const std::optional<QString>& formError, httplib::Response& response);
    bool keyMatches(const httplib::Request& request) const;
    // The most a request body may have: the largest upload, its text fields and its framing.
    std::uint64_t bodyLimit() const;
    void refuseKey(const httplib::Request& request, httplib::Response& response);
    // The reply is given without reading the rest of the body.
    void leaveUnread(httplib::Response& response);
    // Takes the request's armed fault, if any, and carries it out. `pace`, how the caller sends
    // the body (may be empty), gains the fault's own. Answers true when the fault wrote (or
    // withheld) the whole reply, already sent through `pace`; otherwise the reply is made as
    // usual and sent through `pace`.
    bool applyFault(const QString& fullPath, const QString& apiPath, const httplib::Request& request,
                    httplib::Response& response, Pace& pace);

    Service& service_;
    Listener server_;
    std::unordered_map<std::string, Endpoint> endpoints_;
};
