#pragma once

#include "kit/providerbase.h"

// Base of the holders that can end the session.
class AuthProviderBase : public ProviderBase
{
    Q_OBJECT
public:
    using ProviderBase::ProviderBase;

    // Back to the login screen as a signed-out user: the pages go, the stored
    // record goes, the current user goes. Other holders keep their data; each
    // reloads when its page opens again.
    Q_INVOKABLE void handleSessionOut();
};
