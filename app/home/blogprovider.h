#pragma once

#include "kit/holders.h"
#include "session/authproviderbase.h"
#include <QtQml/qqmlregistration.h>

// A holder with no data and no operations of its own.
class BlogProvider : public AuthProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static BlogProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<BlogProvider>(); }

private:
public:
    using AuthProviderBase::AuthProviderBase;
};
