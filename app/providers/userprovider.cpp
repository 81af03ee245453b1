/*
 * Keeps the current user in memory and announces each change through changed().
 */
#include "providers/userprovider.h"

#include "utils/preference.h"

bool UserProvider::checkForUser()
{
    // Cleared first, so a missing or refused record leaves nobody signed in.
    clearUser();
    std::optional<UserRes> stored = Preference::getUser();
    if (stored && UserRes::role(stored) != AppRole::cantLogin)
        setUser(*stored);
    return signedIn();
}

void UserProvider::setUser(const UserRes& user)
{
    m_currentUser = user;
    emit changed();
}

void UserProvider::clearUser()
{
    m_currentUser.reset();
    emit changed();
}
