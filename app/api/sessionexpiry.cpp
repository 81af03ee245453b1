#include "api/sessionexpiry.h"

#include "core/enums.h"
#include "core/myapp.h"
#include "core/preference.h"
#include "kit/navigator.h"
#include "session/userprovider.h"

namespace sessionexpiry {

namespace {
// Several requests can be refused at once (the home sends three); the user is
// asked to sign in again once, not once per request.
int openDialogId = 0;
} // namespace

void open()
{
    Navigator* navigator = Navigator::instance();
    if (openDialogId != 0 && navigator->isDialogOpen(openDialogId))
        return;
    openDialogId = navigator->openDialog(QStringLiteral("SessionOutDialog"), {}, &login);
}

void login()
{
    // Nothing opened over the old session survives it: update, confirmation and
    // sheets go with the session-out dialog itself.
    Navigator::instance()->dismissAll();
    openDialogId = 0;
    Preference::logout();
    Navigator::instance()->removeAllAndPushNamed(QStringLiteral("CommonScreenTypes"),
                                                 QVariant::fromValue(ScreenTypesEnum::login));
    MyApp::instance()->provider<UserProvider>()->clearUser();
}

} // namespace sessionexpiry
