#pragma once

#include "providers/providerbase.h"

// The contents of a topic and the PDF download that runs from them.
class CourseDetailsProvider : public ErrorProviderBase
{
    Q_OBJECT
    // One value for all PDF rows: the fraction (0 to 1) of the running download.
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY changed)
public:
    using ErrorProviderBase::ErrorProviderBase;

    double downloadProgress() const { return m_downloadProgress; }

private:
    double m_downloadProgress = 0;
};
