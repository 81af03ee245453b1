/*
 * Loads the classes of one status into the provider's list model through the shared list loader,
 * and turns class type numbers into display text.
 */
#include "live/liveclassesprovider.h"

#include "kit/listload.h"
#include "kit/textutils.h"
#include "session/session.h"

#include <QMetaEnum>

namespace {

Form classesForm(const QString& status, const QString& token)
{
    return Form{{QStringLiteral("status"), status}, {QStringLiteral("token"), token}};
}

} // namespace

LiveClassesProvider::LiveClassesProvider(Session* session, QObject* parent)
    : ErrorProviderBase(parent), m_session(session)
{}

// The token is read from the session when the load starts, not kept from an earlier one.
QCoro::Task<> LiveClassesProvider::getCourseDetailsTask(QString status)
{
    // The class lists say why only in their error display.
    co_await listload::run(this, &m_classes, &m_model, classesForm(status, m_session->token()),
                           QStringLiteral("/user-live-courses"), &liveClassResFromJson, false, false);
}

QString LiveClassesProvider::statusText(int classType)
{
    // valueToKey gives null for a number outside the enum, which becomes an empty string below.
    const char* name = QMetaEnum::fromType<ClassType::Value>().valueToKey(classType);
    return textutils::capitalize(QString::fromLatin1(name ? name : ""));
}
