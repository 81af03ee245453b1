// Fuzzes what every reply body goes through: the log masking of the request
// layer, then the envelope. Neither may crash; the masked body must hold no
// secret and no mobile number but otherwise be the reply, and the envelope
// must hold what was sent.
#include "api/apiresponse.h"
#include "api/form.h"
#include "api/wirelog.h"
#include "roundtrip.h"

#include <cstdint>

namespace {

void require(bool condition, const char* what)
{
    if (!condition)
        fuzz::fail(what);
}

// The masked value is the original with every member the log masks (token,
// passwords, one-time code, mobile number), at any depth, written as "***".
bool maskedCopy(const QJsonValue& original, const QJsonValue& masked)
{
    if (original.isObject()) {
        const QJsonObject from = original.toObject();
        const QJsonObject to = masked.toObject();
        if (!masked.isObject() || to.keys() != from.keys())
            return false;
        for (auto it = from.begin(); it != from.end(); ++it) {
            const bool same = Form::isMaskedField(it.key()) ? to.value(it.key()) == QJsonValue(QStringLiteral("***"))
                                                            : maskedCopy(it.value(), to.value(it.key()));
            if (!same)
                return false;
        }
        return true;
    }
    if (original.isArray()) {
        const QJsonArray from = original.toArray();
        const QJsonArray to = masked.toArray();
        if (!masked.isArray() || to.size() != from.size())
            return false;
        for (qsizetype i = 0; i < from.size(); ++i) {
            if (!maskedCopy(from.at(i), to.at(i)))
                return false;
        }
        return true;
    }
    return original == masked;
}

void checkMasking(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isNull())
        return; // not JSON: logged as it came
    const QByteArray masked = wirelog::maskedBody(body);
    const QJsonDocument maskedDocument = QJsonDocument::fromJson(masked);
    const auto value
        = [](const QJsonDocument& d) { return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object()); };
    require(!maskedDocument.isNull() && maskedDocument.isArray() == document.isArray(),
            "the masked body is not JSON of the same kind");
    require(maskedCopy(value(document), value(maskedDocument)),
            "the masked body is not the reply with its secrets and numbers hidden");
    require(wirelog::maskedBody(masked) == masked, "masking a masked body changes it");
}

void checkExtra(const Extra& extra, const QJsonObject& sent)
{
    const QJsonObject written = extra.toJson();
    for (auto it = written.begin(); it != written.end(); ++it) {
        const QJsonValue value = sent.value(it.key());
        require(it.value() == (value.isUndefined() ? QJsonValue() : value), "\"extra\" lost or changed a member");
    }
    // No equality on Extra: its text must read back to the same text.
    require(Extra::fromJson(written).toJson() == written, "\"extra\" reads back differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    checkMasking(body);

    // The request layer hands only JSON objects to the envelope.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return 0;
    const QJsonObject object = document.object();
    ApiResponse response;
    try {
        response = ApiResponse::fromJson(object);
    } catch (const json::ParseError&) {
        return 0;
    }
    const QJsonValue status = object.value(QStringLiteral("status"));
    require(status.isBool() && response.status == status.toBool(), "\"status\" is not the one sent");
    const QJsonValue message = object.value(QStringLiteral("message"));
    require(response.message ? message == QJsonValue(*response.message) : message.isUndefined() || message.isNull(),
            "\"message\" is not the one sent");
    require(response.data == object.value(QStringLiteral("data")), "\"data\" is not the one sent");
    const QJsonValue extra = object.value(QStringLiteral("extra"));
    require(response.extra.has_value() == extra.isObject(), "\"extra\" object read wrongly");
    require(response.extraList ? extra == QJsonValue(*response.extraList) : !extra.isArray(),
            "\"extra\" list read wrongly");
    if (response.extra)
        checkExtra(*response.extra, extra.toObject());
    return 0;
}
