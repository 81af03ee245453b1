#pragma once

#include "kit/providerbase.h"

#include <chrono>

// Tests of every kind: the lists, the running objective test with its countdown,
// and the marks.
class TestProvider : public ErrorProviderBase
{
    Q_OBJECT
    Q_PROPERTY(qint64 remainingMicroseconds READ remainingMicroseconds NOTIFY changed)
public:
    using ErrorProviderBase::ErrorProviderBase;

    qint64 remainingMicroseconds() const { return m_remaining.count(); }

protected:
    bool hasContent() const override { return false; } // nothing is loaded yet

private:
    std::chrono::microseconds m_remaining{0};
};
