#pragma once

// One list of the doubts holder: the records of its latest load, the model
// its page shows and what that page shows. The holder keeps five of them
// (subjects, topics, a student's doubts, a teacher's doubts, a conversation)
// beside the one status and message its screens read; each list keeps its
// own generation, so a slow reply for one list never ends another's load.
//
// Unlike the one list of kit/listload, a doubts list may be refreshed
// without being shown as loading (a conversation reloaded after a reply),
// and its page shows the holder's message whenever it has no rows: an empty
// list says the service's words ("No record found.", "No doubts
// available.") in the same display as a failure.
#include "api/apiread.h"
#include "core/enums.h"
#include "core/record.h"
#include "kit/recordmodel.h"

#include <QCoroTask>
#include <functional>
#include <optional>

// How a load meets the rows on screen.
enum class DoubtsLoad {
    replace, // the rows go at once; the page shows nothing until the reply
    reload,  // the rows stay underneath; the page shows nothing until the reply
    quiet,   // the rows stay on screen; rows the reply keeps keep their delegates
};

template <class R> class DoubtsList
{
public:
    using Load = DoubtsLoad;

    // Called whenever what the page shows may have changed.
    void setNotify(std::function<void()> notify) { m_notify = std::move(notify); }

    const std::optional<QList<R>>& records() const { return m_records; }
    RecordModel<R>* model() { return &m_model; }
    bool hasRows() const { return m_records && !m_records->isEmpty(); }

    // Posts the load's form and hands back what it read, or nothing when a
    // newer load of this list started meanwhile: the user asked for
    // something else since, and that load decides.
    QCoro::Task<std::optional<ApiRead<QList<R>>>> fetch(Load load, Form form, QString path, bool showProgress)
    {
        const quint64 generation = ++m_generation;
        m_quiet = load == Load::quiet;
        if (!m_quiet)
            m_loading = true;
        if (load == Load::replace)
            clear();
        notify();
        ApiRead<QList<R>> read
            = co_await apiRead<QList<R>>(std::move(form), std::move(path), &record::listFromJson<R>, showProgress);
        if (generation != m_generation)
            co_return std::nullopt;
        co_return read;
    }
    // The latest load has ended with these records: none when the service
    // refused or its reply could not be read.
    void end(std::optional<QList<R>> records)
    {
        m_records = std::move(records);
        if (m_quiet && m_records)
            m_model.updateRecords(*m_records);
        else
            show();
        m_loading = false;
        m_loaded = true;
        notify();
    }
    // No list (the ask form's topics once it is cleared or sent).
    void clear()
    {
        m_records.reset();
        m_model.clear();
    }

    // Nothing before the first load and while one is shown loading; the rows;
    // or the error display with the holder's message.
    PageState::Value pageState() const
    {
        if (!m_loaded || m_loading)
            return PageState::loading;
        return hasRows() ? PageState::content : PageState::error;
    }

private:
    void notify()
    {
        if (m_notify)
            m_notify();
    }
    void show()
    {
        if (m_records)
            m_model.setRecords(*m_records);
        else
            m_model.clear();
    }

    std::function<void()> m_notify;
    std::optional<QList<R>> m_records;
    RecordModel<R> m_model;
    quint64 m_generation = 0;
    bool m_quiet = false;   // the latest load keeps the rows on screen
    bool m_loading = false; // a load the page shows as loading is on its way
    bool m_loaded = false;  // a load has ended
};
