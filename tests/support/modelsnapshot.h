#pragma once

// Golden snapshots of the list models that the service's replies make: every
// row and every role, with the type QML sees, as a text file beside the
// reply's fixture. A change to a record's roles, to a text rule or to a
// parser shows as a difference against the snapshot. With
// QOR_UPDATE_SNAPSHOTS=1 the snapshot is written anew instead of compared
// (review the change with git diff).
#include <QAbstractItemModel>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>

namespace modelsnapshot {

// A value as JSON text after its type: an absent optional member is
// "undefined" in QML and says so.
inline QString valueText(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("undefined");
    QJsonValue json = value.metaType() == QMetaType::fromType<QJsonValue>() ? value.value<QJsonValue>()
                                                                            : QJsonValue::fromVariant(value);
    const QString type = QString::fromLatin1(value.typeName());
    QString text;
    if (json.isObject())
        text = QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
    else if (json.isArray())
        text = QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact));
    else if (json.isUndefined())
        text = QStringLiteral("undefined");
    else // a scalar: written inside a list, then unwrapped
        text = QString::fromUtf8(QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    return type + QLatin1Char(' ') + text;
}

// The model under a title: "row N" and one "  role: type value" line per role,
// roles in the model's order.
inline QString text(const QString& title, const QAbstractItemModel& model)
{
    const QHash<int, QByteArray> names = model.roleNames();
    QList<int> roles = names.keys();
    std::sort(roles.begin(), roles.end());
    QStringList lines{QStringLiteral("[%1] %2 rows").arg(title).arg(model.rowCount())};
    for (int row = 0; row < model.rowCount(); ++row) {
        lines << QStringLiteral("row %1").arg(row);
        for (int role : roles) {
            lines << QStringLiteral("  %1: %2")
                         .arg(QString::fromLatin1(names.value(role)), valueText(model.data(model.index(row, 0), role)));
        }
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

struct Result
{
    bool same = false;
    QString message; // what differs, for the failure report
};

// Compares `actual` with the snapshot file `path`; writes the file instead
// when QOR_UPDATE_SNAPSHOTS=1 (and answers same).
inline Result compare(const QString& actual, const QString& path)
{
    if (qEnvironmentVariable("QOR_UPDATE_SNAPSHOTS") == QLatin1String("1")) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {false, QStringLiteral("cannot write %1").arg(path)};
        out.write(actual.toUtf8());
        return {true, {}};
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("no snapshot %1 (QOR_UPDATE_SNAPSHOTS=1 writes it)").arg(path)};
    const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(expected.size(), got.size()); ++i) {
        if (expected.value(i) != got.value(i)) {
            return {false, QStringLiteral("%1:%2: expected \"%3\", got \"%4\"")
                               .arg(path)
                               .arg(i + 1)
                               .arg(expected.value(i), got.value(i))};
        }
    }
    return {true, {}};
}

} // namespace modelsnapshot
