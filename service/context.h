#pragma once

#include "form.h"
#include "reply.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

struct Service;
class Db;
class FileStore;

namespace httplib {
struct Request;
}

enum Role { Student = 2, Teacher = 4 };

struct User
{
    qint64 id = 0;
    int roleId = 0;
    QString name;
    QJsonValue fatherName;
    QString email;
    QString mobile;
    QJsonValue photo;
};

// "http://host:port" as the client reached us, so addresses in replies work through any
// address the service listens on.
QString requestOrigin(const Service& service, const httplib::Request& request);

// One API request being handled: its form, the signed-in user and the service's parts.
class Context
{
public:
    Context(Service& service, const httplib::Request& request, Form form);

    Service& service;
    const httplib::Request& request;
    const Form form;
    const qint64 now;

    Db& db();
    FileStore& files();

    // The user of the form's "token"; throws SessionExpired for a missing, unknown or expired one.
    const User& user();

    QString origin() const;
    // The address of a stored file path; null stays null, empty stays empty, http(s) stays as it is.
    QJsonValue fileUrl(const QVariant& stored) const;

private:
    std::optional<User> user_;
    mutable QString origin_;
};
