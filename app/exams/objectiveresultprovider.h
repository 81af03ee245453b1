#pragma once

#include "kit/providerbase.h"

// The result of an objective test.
class ObjectiveResultProvider : public ErrorProviderBase
{
    Q_OBJECT
public:
    using ErrorProviderBase::ErrorProviderBase;

protected:
    bool hasContent() const override { return false; } // nothing is loaded yet
};
