#pragma once

#include "providers/providerbase.h"

// The topics of a subject.
class TopicsProvider : public ErrorProviderBase
{
    Q_OBJECT
public:
    using ErrorProviderBase::ErrorProviderBase;
};
