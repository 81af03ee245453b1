#pragma once

#include "kit/providerbase.h"

// The live classes of the last load; the error is the service's message.
class LiveClassesProvider : public ErrorProviderBase
{
    Q_OBJECT
public:
    using ErrorProviderBase::ErrorProviderBase;

protected:
    bool hasContent() const override { return false; } // nothing is loaded yet
};
