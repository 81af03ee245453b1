#pragma once

#include "kit/providerbase.h"

// The result of an objective test.
class ObjectiveResultProvider : public ErrorProviderBase
{
    Q_OBJECT
public:
    using ErrorProviderBase::ErrorProviderBase;
};
