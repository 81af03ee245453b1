#pragma once

#include "kit/providerbase.h"

// The chat of the live class being watched; it keeps no loading status of its
// own, its notifications only ask the chat pane to redraw.
class LiveChatProvider : public ProviderBase
{
    Q_OBJECT
public:
    using ProviderBase::ProviderBase;
};
