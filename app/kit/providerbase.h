#pragma once

#include "core/displaytext.h"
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

// The loads of one page: what the page shows follows from the last load alone,
// so no screen restates the rule. Every load takes a generation; a reply for
// an earlier load than the latest is dropped.
class PageLoads
{
public:
    // Starts a load; the returned generation is the latest until the next one.
    quint64 begin() { return ++m_generation; }
    bool isLatest(quint64 generation) const { return generation == m_generation; }
    void end(bool failed) { m_failed = failed; }
    PageState::Value state(Status::Value status, bool hasContent) const
    {
        // Before its first load a page shows nothing either: the load is on its way.
        if (status != Status::loaded)
            return PageState::loading;
        if (m_failed)
            return PageState::error;
        return hasContent ? PageState::content : PageState::empty;
    }

private:
    bool m_failed = false;
    quint64 m_generation = 0;
};

// A holder that feeds a page, with its failure text and its page state.
class ErrorProviderBase : public ProviderBase
{
    Q_OBJECT
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(PageState::Value pageState READ pageState NOTIFY changed)
public:
    using ProviderBase::ProviderBase;

    // The failure text: the envelope's message of the last refused load, or
    // empty when there is none (the page then says its own text). Which loads
    // set or clear it is each holder's rule; whether the page shows it is not.
    // Shown as it is: the service's words (see displaytext).
    QString error() const { return displaytext::shown(m_error, 1000); }
    void setError(const QString& error) { m_error = error; }
    PageState::Value pageState() const { return m_loads.state(status(), hasContent()); }

    // Starts a load: the holder is loading, and the returned generation is
    // the latest until the next load starts.
    quint64 beginLoad()
    {
        setStatus(Status::loading);
        return m_loads.begin();
    }
    bool isLatest(quint64 generation) const { return m_loads.isLatest(generation); }
    // Ends the latest load, failed (refused or unreadable) or not.
    void endLoad(bool failed)
    {
        m_loads.end(failed);
        setStatus(Status::loaded);
    }

protected:
    // Whether the page has something to show once loaded.
    virtual bool hasContent() const = 0;

private:
    QString m_error;
    PageLoads m_loads;
};
