#pragma once

#include "providers/providerbase.h"

// The signed-in user's courses.
class LibraryProvider : public ErrorProviderBase
{
    Q_OBJECT
public:
    using ErrorProviderBase::ErrorProviderBase;
};
