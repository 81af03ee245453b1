#pragma once

#include "kit/providerbase.h"
#include "session/session.h"

// Base of the holders that can end the session.
class AuthProviderBase : public ProviderBase
{
    Q_OBJECT
    // The root hands its holders the session; an information page, which makes
    // its own holder, hands it over in QML.
    Q_PROPERTY(Session* session READ session WRITE setSession)
public:
    explicit AuthProviderBase(Session* session = nullptr, QObject* parent = nullptr)
        : ProviderBase(parent), m_session(session)
    {}

    Session* session() const { return m_session; }
    void setSession(Session* session) { m_session = session; }

    // Back to the login screen as a signed-out user (`Session::signOut`): the
    // pages go back to the first and it becomes the login.
    Q_INVOKABLE void handleSessionOut();

private:
    Session* m_session;
};
