/*
 * Ends the session, either directly or once the session-out dialog has been answered. Both ways
 * meet in signOut, which moves the pages first and emits ended last, when the token is already
 * empty.
 */
#include "session/session.h"

#include "core/enums.h"
#include "kit/navigator.h"
#include "session/preference.h"

void Session::signOut(Exit exit)
{
    Navigator* navigator = Navigator::instance();
    const QVariant login = QVariant::fromValue(ScreenTypesEnum::login);
    if (exit == Exit::removeAllPages) {
        navigator->removeAllAndPushNamed(QStringLiteral("CommonScreenTypes"), login);
    } else {
        navigator->popToFirst();
        navigator->replaceNamed(QStringLiteral("CommonScreenTypes"), login);
    }
    // Not awaited: the settings record is gone when this returns, and only the secret store's
    // removal may still be running.
    Preference::logout();
    m_token.clear();
    emit ended();
}

void Session::expire()
{
    Navigator* navigator = Navigator::instance();
    // The id alone is not enough: one left by a dialog that closed another way must not block a
    // new dialog.
    if (m_expiryDialogId != 0 && navigator->isDialogOpen(m_expiryDialogId))
        return;
    m_expiryDialogId = navigator->openDialog(QStringLiteral("SessionOutDialog"), {}, [this] {
        // Nothing opened over the old session survives it: update, confirmation
        // and sheets go with the session-out dialog itself.
        Navigator::instance()->dismissAll();
        m_expiryDialogId = 0;
        signOut(Exit::removeAllPages);
    });
}
