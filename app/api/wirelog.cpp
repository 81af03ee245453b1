#include "api/wirelog.h"

#include "api/form.h"
#include "core/logcategories.h"
#include "core/logfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace wirelog {
namespace {

QJsonValue mask(const QJsonValue& value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = Form::isMaskedField(it.key()) ? QJsonValue(QStringLiteral("***")) : mask(it.value());
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = mask(*it);
        return array;
    }
    return value;
}

} // namespace

void request(const QUrl& url, const QHash<QByteArray, QByteArray>& headers, const Form& form)
{
    // The log file keeps every request, whatever the logging rules say: the same
    // masked text as the debug lines, on one line (a password written into the
    // base address stays out too). Headers hold nothing a report needs and
    // replies stay out.
    // What the user typed into a masked field stays out of every later line,
    // replies and failures included.
    for (const Form::Part& part : form.parts()) {
        if (!part.filePath && Form::isMaskedField(part.name))
            LogFile::addSecret(part.text);
    }
    if (LogFile::installed())
        LogFile::note("qor.api", "URL  =  " + url.toString(QUrl::RemoveUserInfo) + "  REQUEST  =  " + form.logText());
    if (!lcApi().isDebugEnabled())
        return;
    QStringList shown;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        if (it.key() != "Authorization")
            shown << QString::fromUtf8(it.key() + ": " + it.value());
    }
    qCDebug(lcApi).noquote() << LogFile::masked("URL  =  " + url.toString(QUrl::RemoveUserInfo));
    qCDebug(lcApi).noquote() << "HEADERS  =  {" + shown.join(QStringLiteral(", ")) + "}";
    qCDebug(lcApi).noquote() << LogFile::masked("REQUEST  =  " + form.logText());
}

void response(const QByteArray& body)
{
    if (lcApi().isDebugEnabled())
        qCDebug(lcApi).noquote() << LogFile::masked("RESPONSE  =  " + QString::fromUtf8(maskedBody(body)));
}

void error(const QString& text)
{
    // Why a request failed ("HTTP 500", a refused connection) goes to the file
    // too: it is what stands behind "Something went wrong." in a report.
    LogFile::note("qor.api", "FAILED  =  " + text);
    qCDebug(lcApi).noquote() << LogFile::masked(text);
}

QByteArray maskedBody(const QByteArray& body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isObject())
        return QJsonDocument(mask(doc.object()).toObject()).toJson(QJsonDocument::Compact);
    if (doc.isArray())
        return QJsonDocument(mask(doc.array()).toArray()).toJson(QJsonDocument::Compact);
    // Not JSON (a reply cut off half-way, say): a token or a number may still stand in it.
    static const QRegularExpression token(
        QStringLiteral(R"re(("(?:token|password|new_password|confirm_password|otp|mobile)"\s*:\s*")[^"]*)re"));
    return QString::fromUtf8(body).replace(token, QStringLiteral("\\1***")).toUtf8();
}

} // namespace wirelog
