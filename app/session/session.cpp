#include "session/session.h"

#include "core/myapp.h"
#include "session/userprovider.h"

namespace session {

QString token()
{
    return MyApp::instance()->provider<UserProvider>()->token();
}

} // namespace session
