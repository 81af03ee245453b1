#include "providers/authproviderbase.h"

#include "myapp.h"
#include "providers/userprovider.h"
#include "route/navigator.h"
#include "utils/preference.h"

void AuthProviderBase::handleSessionOut()
{
    Navigator* navigator = Navigator::instance();
    navigator->popToFirst();
    navigator->replaceNamed(QStringLiteral("CommonScreenTypes"), QVariant::fromValue(ScreenTypesEnum::login));
    Preference::logout();
    MyApp::instance()->provider<UserProvider>()->clearUser();
}
