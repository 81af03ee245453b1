#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace streamlookup {

// One client the built-in resolver presents itself as: the "client" block of
// the request's context and the HTTP headers that go with it. The table is data
// so that it can be changed in the settings when the site stops answering one.
struct LookupClient
{
    QJsonObject context; // at least "clientName" and "clientVersion"
    QList<QPair<QByteArray, QByteArray>> headers;

    QString name() const { return context.value(QStringLiteral("clientName")).toString(); }
};

// The built-in table, tried in order.
QList<LookupClient> defaultClients();

// A table as JSON text: a non-empty list of {"context": {...}, "headers": {...}}.
// Throws json::ParseError.
QList<LookupClient> parseClients(const QByteArray& text);

// The table of the setting "stream-lookup-clients", or the built-in one when the
// setting is empty or unreadable (the reason goes to the log).
QList<LookupClient> configuredClients();

} // namespace streamlookup
