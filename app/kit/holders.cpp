/*
 * Keeps the lookup function in one static slot; find() calls it, and ends the program through
 * qFatal while none is set.
 */
#include "kit/holders.h"

namespace holders {
namespace {

Lookup& slot()
{
    static Lookup lookup = nullptr;
    return lookup;
}

} // namespace

void setLookup(Lookup lookup)
{
    slot() = lookup;
}

QObject* find(const QMetaObject* type)
{
    if (!slot())
        qFatal("%s was asked for before the application root said where its holders are", type->className());
    return slot()(type);
}

} // namespace holders
