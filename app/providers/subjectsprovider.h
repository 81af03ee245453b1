#pragma once

#include "providers/providerbase.h"

// The subjects of a course.
class SubjectsProvider : public ErrorProviderBase
{
    Q_OBJECT
public:
    using ErrorProviderBase::ErrorProviderBase;
};
