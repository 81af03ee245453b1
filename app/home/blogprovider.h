#pragma once

#include "session/authproviderbase.h"

// A holder with no data and no operations of its own.
class BlogProvider : public AuthProviderBase
{
    Q_OBJECT
public:
    using AuthProviderBase::AuthProviderBase;
};
