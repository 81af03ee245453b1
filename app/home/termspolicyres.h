#pragma once

#include <QJsonObject>
#include <QString>

// An information page: its body as HTML.
struct TermsPolicyRes
{
    QString description;

    static TermsPolicyRes fromJson(const QJsonObject& object); // throws json::ParseError
    QJsonObject toJson() const { return {{QStringLiteral("description"), description}}; }
};
