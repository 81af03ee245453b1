#pragma once

#include "providers/providerbase.h"

// The playable sources of the video being watched and the quality the user wants.
class VideoSourceProvider : public ProviderBase
{
    Q_OBJECT
public:
    using ProviderBase::ProviderBase;
};
