/*
 * Answers storage requests with granted without asking anyone, so storageRefusal() returns the
 * empty text at its first test.
 */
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

QString storageRefusal()
{
    if (requestStorage() == Answer::granted)
        return {};
    // Each test makes a request of its own; no answer is kept between them.
    if (requestStorage() == Answer::denied)
        return QStringLiteral("PERMISSION DENIED");
    return requestStorage() == Answer::permanentlyDenied ? QStringLiteral("PERMISSION PERMANENTLY DENIED")
                                                         : QStringLiteral("PERMISSION ELSE");
}

} // namespace permissions
