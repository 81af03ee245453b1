#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

class QHttpMultiPart;

// A request form: field names with values, in the order they are added. Values
// are texts or numbers, a missing value (an invalid or null QVariant, sent as an
// empty field), a file (Form::file), a list (one field per element under the same
// name; an element that is itself a list or map gets "[i]" appended) or a map
// (one field per key, named "name[key]").
class Form
{
public:
    struct FilePath {
        QString path;
        bool operator==(const FilePath&) const = default;
    };
    struct Part {
        QString name;
        QString text;                    // the value of a plain field
        std::optional<QString> filePath; // set for a file part
    };

    Form() = default;
    Form(std::initializer_list<QPair<QString, QVariant>> fields);

    Form& add(const QString& name, const QVariant& value);
    static QVariant file(const QString& path);

    const QList<QPair<QString, QVariant>>& fields() const { return m_fields; }
    QList<Part> parts() const;

    // The multipart body (owning its open files), or nullptr with the reason
    // when a file cannot be read.
    QHttpMultiPart* toMultipart(QString* error) const;

    // "name: value, name: value" of the plain fields, secrets written as "***".
    QString logText() const;
    static bool isSecretField(const QString& name);

private:
    QList<QPair<QString, QVariant>> m_fields;
};

Q_DECLARE_METATYPE(Form::FilePath)
