/*
 * Holds dashboard state for QML. The four properties share one changed() signal, so a change to
 * one makes the bindings on all of them read again.
 */
#pragma once

#include "providers/providerbase.h"

// Banners, the dashboard grid, the support contact data, the desktop update
// information and which home entry is selected.
class DashboarProvider : public ProviderBase
{
    Q_OBJECT
    Q_PROPERTY(Status::Value gridStatus READ gridStatus NOTIFY changed)
    Q_PROPERTY(bool homeSelected READ homeSelected NOTIFY changed)
    Q_PROPERTY(QString selectedGridName READ selectedGridName NOTIFY changed)
    Q_PROPERTY(QString selectedGridId READ selectedGridId NOTIFY changed)
public:
    using ProviderBase::ProviderBase;

    Status::Value gridStatus() const { return m_gridStatus; }
    // Emits changed() even when the status is the same as before, so a binding must not call this
    // in response to the signal.
    Q_INVOKABLE void setGridStatus(Status::Value status)
    {
        m_gridStatus = status;
        emit changed();
    }
    bool homeSelected() const { return m_homeSelected; }
    QString selectedGridName() const { return m_selectedGridName; }
    QString selectedGridId() const { return m_selectedGridId; }

private:
    // The state before anything is loaded: an idle grid, with the home entry selected and no grid
    // entry named.
    Status::Value m_gridStatus = Status::ideal;
    bool m_homeSelected = true;
    QString m_selectedGridName;
    QString m_selectedGridId;
};
