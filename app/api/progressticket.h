#pragma once

#include "kit/navigator.h"

#include <QTimer>
#include <memory>

// The progress dialog of one request: opened on the next turn of the event loop
// and closed exactly once, or never opened when the request ended before.
class ProgressTicket
{
public:
    explicit ProgressTicket(bool wanted)
    {
        if (!wanted)
            return;
        m_state = std::make_shared<State>();
        QTimer::singleShot(0, Navigator::instance(), [state = m_state] {
            if (state->done)
                return;
            state->open = true;
            Navigator::instance()->showGlobalProgressDialog();
        });
    }
    void close()
    {
        if (!m_state || m_state->done)
            return;
        m_state->done = true;
        if (m_state->open)
            Navigator::instance()->closeGlobalProgressDialog();
    }
    ~ProgressTicket() { close(); }

private:
    struct State
    {
        bool open = false;
        bool done = false;
    };
    std::shared_ptr<State> m_state;
};
