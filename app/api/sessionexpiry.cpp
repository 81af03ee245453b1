#include "api/sessionexpiry.h"

#include "myapp.h"
#include "providers/userprovider.h"
#include "route/navigator.h"
#include "utils/enums.h"
#include "utils/preference.h"

namespace sessionexpiry {

void open()
{
    Navigator::instance()->openDialog(QStringLiteral("SessionOutDialog"), {}, &login);
}

void login()
{
    Preference::logout();
    Navigator::instance()->removeAllAndPushNamed(QStringLiteral("CommonScreenTypes"),
                                                 QVariant::fromValue(ScreenTypesEnum::login));
    MyApp::instance()->provider<UserProvider>()->clearUser();
}

} // namespace sessionexpiry
