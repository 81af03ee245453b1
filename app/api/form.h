#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

class MultipartBody;

// A request form: field names with values, in the order they are added. Values
// are texts or numbers (reals always with a decimal point: "2.0"), a missing
// value (an invalid or null QVariant, sent as an empty field), a file
// (Form::file), a list (one field per element under the same name; an element
// that is itself a list or map gets "[i]" appended) or a map (one field per key,
// named "name[key]"). A Form::Map keeps its keys in the order they were given;
// a QVariantMap can only give them in alphabetical order.
class Form
{
public:
    struct FilePath
    {
        QString path;
        bool operator==(const FilePath&) const = default;
    };
    // Keys in the order the service expects them.
    struct Map
    {
        QList<QPair<QString, QVariant>> entries;
        bool operator==(const Map&) const = default;
    };
    struct Part
    {
        QString name;
        QString text;                    // the value of a plain field
        std::optional<QString> filePath; // set for a file part
    };

    Form() = default;
    Form(std::initializer_list<QPair<QString, QVariant>> fields);

    Form& add(const QString& name, const QVariant& value);
    static QVariant file(const QString& path);
    static QVariant map(QList<QPair<QString, QVariant>> entries);
    // The text a plain value travels as.
    static QString valueText(const QVariant& value);
    // A field or file name as it may stand inside a quoted part header: '"', CR
    // and LF are percent-encoded as browsers do, so no name can end the header.
    static QByteArray headerName(const QString& name);

    const QList<QPair<QString, QVariant>>& fields() const { return m_fields; }
    QList<Part> parts() const;
    bool hasFiles() const;

    // The multipart body (owning its open files), or nullptr with the reason
    // when a file cannot be read.
    MultipartBody* toBody(QString* error) const;

    // "name: value, name: value" of the plain fields, secrets and mobile
    // numbers written as "***".
    QString logText() const;
    static bool isSecretField(const QString& name);
    // The fields the log writes as "***": the secrets and personal data (the mobile number).
    static bool isMaskedField(const QString& name);

private:
    QList<QPair<QString, QVariant>> m_fields;
};

Q_DECLARE_METATYPE(Form::FilePath)
Q_DECLARE_METATYPE(Form::Map)
