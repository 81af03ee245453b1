#include "platform/permissions.h"

namespace permissions {

Answer storageStatus()
{
    return Answer::granted;
}

Answer requestStorage()
{
    return Answer::granted;
}

} // namespace permissions
