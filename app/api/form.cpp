#include "api/form.h"

#include "api/multipartbody.h"
#include <QFile>
#include <QFileInfo>

#include <QLocale>
#include <memory>

#include <algorithm>

namespace {

bool isNested(const QVariant& element);

void flatten(const QString& name, const QVariant& value, QList<Form::Part>& out)
{
    if (value.metaType() == QMetaType::fromType<Form::FilePath>()) {
        out.append({name, {}, value.value<Form::FilePath>().path});
    } else if (value.metaType().id() == QMetaType::QVariantList || value.metaType().id() == QMetaType::QStringList) {
        const QVariantList list = value.toList();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QVariant& element = list.at(i);
            flatten(isNested(element) ? QStringLiteral("%1[%2]").arg(name).arg(i) : name, element, out);
        }
    } else if (value.metaType() == QMetaType::fromType<Form::Map>()) {
        for (const auto& [key, element] : value.value<Form::Map>().entries)
            flatten(QStringLiteral("%1[%2]").arg(name, key), element, out);
    } else if (value.metaType().id() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            flatten(QStringLiteral("%1[%2]").arg(name, it.key()), it.value(), out);
    } else {
        out.append({name, Form::valueText(value), std::nullopt});
    }
}

bool isNested(const QVariant& element)
{
    const int type = element.metaType().id();
    return type == QMetaType::QVariantList || type == QMetaType::QStringList || type == QMetaType::QVariantMap
        || element.metaType() == QMetaType::fromType<Form::Map>();
}

} // namespace

Form::Form(std::initializer_list<QPair<QString, QVariant>> fields) : m_fields(fields)
{}

Form& Form::add(const QString& name, const QVariant& value)
{
    m_fields.append({name, value});
    return *this;
}

QVariant Form::file(const QString& path)
{
    return QVariant::fromValue(FilePath{path});
}

QVariant Form::map(QList<QPair<QString, QVariant>> entries)
{
    return QVariant::fromValue(Map{std::move(entries)});
}

QString Form::valueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float: {
        // The shortest text that reads back as the same number, with a decimal
        // point kept on whole numbers: 2.0 is "2.0", never "2".
        QString text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        const bool plainInteger
            = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() || c == QLatin1Char('-'); });
        if (plainInteger)
            text += QStringLiteral(".0");
        return text;
    }
    default:
        return value.toString();
    }
}

QByteArray Form::headerName(const QString& name)
{
    QByteArray out = name.toUtf8();
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return out;
}

bool Form::hasFiles() const
{
    const QList<Part> all = parts();
    return std::any_of(all.begin(), all.end(), [](const Part& part) { return part.filePath.has_value(); });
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
    static const QStringList secrets
        = {QStringLiteral("password"), QStringLiteral("new_password"), QStringLiteral("confirm_password"),
           QStringLiteral("otp"), QStringLiteral("token")};
    return secrets.contains(name);
}

bool Form::isMaskedField(const QString& name)
{
    // A mobile number is the sign-in name and a person's number: personal,
    // so the log keeps it no more than a password.
    return isSecretField(name) || name == QLatin1String("mobile");
}

QString Form::logText() const
{
    QStringList fields;
    for (const Part& part : parts()) {
        if (part.filePath)
            continue;
        fields << part.name + QStringLiteral(": ") + (isMaskedField(part.name) ? QStringLiteral("***") : part.text);
    }
    return fields.join(QStringLiteral(", "));
}

MultipartBody* Form::toBody(QString* error) const
{
    auto body = std::make_unique<MultipartBody>();
    for (const Form::Part& part : parts()) {
        // Raw bytes: UTF-8 names arrive as written.
        QByteArray disposition = "form-data; name=\"" + headerName(part.name) + '"';
        if (part.filePath) {
            auto* file = new QFile(*part.filePath, body.get());
            if (!file->open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("cannot read %1: %2").arg(*part.filePath, file->errorString());
                return nullptr;
            }
            disposition += "; filename=\"" + headerName(QFileInfo(*part.filePath).fileName()) + '"';
            body->addFile(disposition, file);
        } else {
            body->addText(disposition, part.text.toUtf8());
        }
    }
    body->finish();
    return body.release();
}
