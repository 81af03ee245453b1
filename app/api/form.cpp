#include "api/form.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>

namespace {

void flatten(const QString& name, const QVariant& value, QList<Form::Part>& out)
{
    if (value.metaType() == QMetaType::fromType<Form::FilePath>()) {
        out.append({name, {}, value.value<Form::FilePath>().path});
    } else if (value.metaType().id() == QMetaType::QVariantList || value.metaType().id() == QMetaType::QStringList) {
        const QVariantList list = value.toList();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QVariant& element = list.at(i);
            const int type = element.metaType().id();
            const bool nested = type == QMetaType::QVariantList || type == QMetaType::QStringList
                || type == QMetaType::QVariantMap;
            flatten(nested ? QStringLiteral("%1[%2]").arg(name).arg(i) : name, element, out);
        }
    } else if (value.metaType().id() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            flatten(QStringLiteral("%1[%2]").arg(name, it.key()), it.value(), out);
    } else if (!value.isValid() || value.isNull()) {
        out.append({name, QString(), std::nullopt});
    } else if (value.metaType().id() == QMetaType::Bool) {
        out.append({name, value.toBool() ? QStringLiteral("true") : QStringLiteral("false"), std::nullopt});
    } else {
        out.append({name, value.toString(), std::nullopt});
    }
}

} // namespace

Form::Form(std::initializer_list<QPair<QString, QVariant>> fields)
    : m_fields(fields)
{
}

Form& Form::add(const QString& name, const QVariant& value)
{
    m_fields.append({name, value});
    return *this;
}

QVariant Form::file(const QString& path)
{
    return QVariant::fromValue(FilePath{path});
}

QList<Form::Part> Form::parts() const
{
    QList<Part> out;
    for (const auto& [name, value] : m_fields)
        flatten(name, value, out);
    return out;
}

bool Form::isSecretField(const QString& name)
{
    static const QStringList secrets = {QStringLiteral("password"), QStringLiteral("new_password"),
                                        QStringLiteral("confirm_password"), QStringLiteral("otp"),
                                        QStringLiteral("token")};
    return secrets.contains(name);
}

QString Form::logText() const
{
    QStringList fields;
    for (const Part& part : parts()) {
        if (part.filePath)
            continue;
        fields << part.name + QStringLiteral(": ") + (isSecretField(part.name) ? QStringLiteral("***") : part.text);
    }
    return fields.join(QStringLiteral(", "));
}

QHttpMultiPart* Form::toMultipart(QString* error) const
{
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const Form::Part& part : parts()) {
        QHttpPart http;
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(part.name);
        if (part.filePath) {
            auto* file = new QFile(*part.filePath, body);
            if (!file->open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("cannot read %1: %2").arg(*part.filePath, file->errorString());
                delete body;
                return nullptr;
            }
            disposition += QStringLiteral("; filename=\"%1\"").arg(QFileInfo(*part.filePath).fileName());
            http.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
            http.setBodyDevice(file);
        } else {
            http.setBody(part.text.toUtf8());
        }
        http.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        body->append(http);
    }
    return body;
}
