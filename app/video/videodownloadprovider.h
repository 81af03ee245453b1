#pragma once

#include "kit/providerbase.h"

// Lesson video downloads; it keeps no loading status of its own.
class VideoDownloadProvider : public ProviderBase
{
    Q_OBJECT
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY changed)
public:
    using ProviderBase::ProviderBase;

    double downloadProgress() const { return m_downloadProgress; }

private:
    double m_downloadProgress = 0;
};
