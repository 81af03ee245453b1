#include "session/authproviderbase.h"

#include "core/myapp.h"
#include "core/preference.h"
#include "kit/navigator.h"
#include "session/userprovider.h"

void AuthProviderBase::handleSessionOut()
{
    Navigator* navigator = Navigator::instance();
    navigator->popToFirst();
    navigator->replaceNamed(QStringLiteral("CommonScreenTypes"), QVariant::fromValue(ScreenTypesEnum::login));
    Preference::logout();
    MyApp::instance()->provider<UserProvider>()->clearUser();
}
