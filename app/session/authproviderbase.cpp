/*
 * Ends the session through the shared Session, or does nothing without one.
 */
#include "session/authproviderbase.h"

void AuthProviderBase::handleSessionOut()
{
    if (m_session)
        m_session->signOut(Session::Exit::backToFirstPage);
}
