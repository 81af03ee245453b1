#pragma once

// Talking to a running qor-service over real HTTP from the service's own tests.

#include "support/qorservice.h"

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <string>
#include <vector>

namespace servicetest {

using Fields = std::vector<httplib::MultipartFormData>;

inline httplib::MultipartFormData field(const std::string& name, const std::string& value)
{
    return {name, value, "", ""};
}

inline httplib::MultipartFormData file(const std::string& name, const std::string& content, const std::string& fileName,
                                       const std::string& type)
{
    return {name, content, fileName, type};
}

// Text fields from a flat list of names and values.
inline Fields fieldsFrom(const QStringList& namesAndValues)
{
    Fields form;
    for (int i = 0; i + 1 < namesAndValues.size(); i += 2)
        form.push_back(field(namesAndValues[i].toStdString(), namesAndValues[i + 1].toStdString()));
    return form;
}

// A minimal document that PDF readers accept, for uploads.
inline std::string pdfBytes(const std::string& label = "answer")
{
    return "%PDF-1.4\n% " + label + "\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n";
}

inline std::string pngBytes()
{
    return std::string("\x89PNG\r\n\x1A\n", 8) + std::string(64, '\0');
}

struct Response
{
    int http = 0; // 0 when no reply arrived
    std::string body;
    QJsonObject json;

    bool status() const { return json.value(QStringLiteral("status")).toBool(); }
    QString message() const { return json.value(QStringLiteral("message")).toString(); }
    QJsonValue data() const { return json.value(QStringLiteral("data")); }
    QJsonArray list() const { return data().toArray(); }
    QJsonObject object() const { return data().toObject(); }
};

class Api
{
public:
    explicit Api(const QorService& service) : service_(service), client_(service.origin().toStdString())
    {
        client_.set_read_timeout(30);
    }

    httplib::Client& client() { return client_; }

    Response post(const std::string& path, const Fields& fields, bool withKey = true)
    {
        httplib::Headers headers;
        if (withKey)
            headers.emplace("Authorization", service_.clientKey().toStdString());
        return wrap(client_.Post(("/backend/api/v1" + path).c_str(), headers, fields));
    }

    // Signs in and answers the session token (empty when refused).
    std::string login(const std::string& mobile, const std::string& password)
    {
        const Response reply
            = post("/login", {field("mobile", mobile), field("password", password), field("device_id", "")});
        return reply.object().value(QStringLiteral("token")).toString().toStdString();
    }

    // GET of a file address from a reply ("http://host:port/files/...").
    httplib::Result fetch(const QString& address, const httplib::Headers& headers = {})
    {
        const QString path = address.mid(service_.origin().size());
        return client_.Get(path.toStdString().c_str(), headers);
    }

    static Response wrap(const httplib::Result& result)
    {
        Response response;
        if (!result)
            return response;
        response.http = result->status;
        response.body = result->body;
        response.json = QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
        return response;
    }

private:
    const QorService& service_;
    httplib::Client client_;
};

// The process id of a running service, found by the data folder on its command line; 0 when
// none is found.
inline qint64 pidOf(const QorService& service)
{
    const QByteArray wanted = "--data" + QByteArray(1, '\0') + service.dataDir().toUtf8() + QByteArray(1, '\0');
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (number && commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(wanted))
            return pid;
    }
    return 0;
}

// A field of /proc/PID/status as a number: kB for the memory sizes (VmRSS, VmHWM), a count for
// Threads; -1 when it cannot be read.
inline qint64 processStatus(qint64 pid, const char* key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Demo accounts.
inline const std::string student = "9876543210", teacher = "9876543211", staff = "9876543212", classmate = "9876543213";
inline const std::string studentPassword = "student123", teacherPassword = "teacher123", staffPassword = "staff123";

} // namespace servicetest
