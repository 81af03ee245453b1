#include "providers/session.h"

#include "myapp.h"
#include "providers/userprovider.h"

namespace session {

QString token()
{
    return MyApp::instance()->provider<UserProvider>()->token();
}

} // namespace session
