/*
 * Holds the body of one information page and leaves its JSON conversion, both ways, to the record
 * templates.
 */
#pragma once

#include "core/record.h"

#include <QJsonObject>
#include <QString>

// An information page: its body as HTML.
struct TermsPolicyRes
{
    QString description;

    static const record::Description<TermsPolicyRes>& fields();
    static TermsPolicyRes fromJson(const QJsonObject& object) { return record::fromJson<TermsPolicyRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
};
