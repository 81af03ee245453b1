#pragma once

#include "core/enums.h"

#include <QObject>

// Base of every state holder: a loading status and one `changed()` signal that
// tells the screens to redraw.
class ProviderBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status::Value status READ status NOTIFY changed)
public:
    explicit ProviderBase(QObject* parent = nullptr) : QObject(parent) {}

    Status::Value status() const { return m_status; }
    void setStatus(Status::Value status)
    {
        m_status = status;
        emit changed();
    }

signals:
    void changed();

private:
    Status::Value m_status = Status::ideal;
};

// A holder whose page shows failures: the error text comes from the envelope's
// message, or is empty when there is none.
class ErrorProviderBase : public ProviderBase
{
    Q_OBJECT
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    using ProviderBase::ProviderBase;

    QString error() const { return m_error; }
    void setError(const QString& error) { m_error = error; }

private:
    QString m_error;
};
