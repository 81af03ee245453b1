#pragma once

#include "api/apiclient.h"

#include <QTimer>
#include <memory>

// The progress dialog of one request: asked for on the next turn of the event
// loop and ended exactly once, or never asked for when the request ended before.
class ProgressTicket
{
public:
    ProgressTicket(ApiClient* client, bool wanted) : m_client(client)
    {
        if (!wanted)
            return;
        m_state = std::make_shared<State>();
        QTimer::singleShot(0, client, [client, state = m_state] {
            if (state->done)
                return;
            state->open = true;
            emit client->busyStarted();
        });
    }
    void close()
    {
        if (!m_state || m_state->done)
            return;
        m_state->done = true;
        if (m_state->open)
            emit m_client->busyEnded();
    }
    ~ProgressTicket() { close(); }

private:
    struct State
    {
        bool open = false;
        bool done = false;
    };
    ApiClient* m_client;
    std::shared_ptr<State> m_state;
};
