#pragma once

#include "providers/providerbase.h"

// The courses behind the dashboard grid entry opened last.
class DashboardGridProvider : public ErrorProviderBase
{
    Q_OBJECT
public:
    using ErrorProviderBase::ErrorProviderBase;
};
