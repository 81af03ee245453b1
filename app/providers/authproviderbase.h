#pragma once

#include "providers/providerbase.h"

// Base of the holders that can end the session.
class AuthProviderBase : public ProviderBase
{
    Q_OBJECT
public:
    using ProviderBase::ProviderBase;
};
