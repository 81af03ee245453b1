/*
 * Announces on the desktop that a video download was stored or failed while no window of the
 * application had the focus. The work is done in one lambda on downloadEnded, which picks the text
 * and passes the notifier a callback that raises the window and, with a session token present,
 * pushes the downloads page. Nothing is stored between two signals.
 */
#include "root/downloadnotices.h"

#include "kit/navigator.h"
#include "platform/desktopnotifier.h"
#include "session/session.h"
#include "video/videodownloadprovider.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>

namespace downloadnotices {

namespace {

QString quoted(const QString& title)
{
    return QStringLiteral("\u201C") + title + QStringLiteral("\u201D");
}

void bringWindowForward()
{
    // Top-level windows can include hidden ones and ones that are not Qt Quick; these are passed
    // over, and only the first match is raised.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!qobject_cast<QQuickWindow*>(window) || !window->isVisible())
            continue;
        if (window->windowStates() & Qt::WindowMinimized)
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->raise();
        window->requestActivate();
        return;
    }
}

} // namespace

void follow(VideoDownloadProvider* downloads, DesktopNotifier* notifier, Session* session)
{
    // The notifier is the context object, so no call reaches the lambda after it is destroyed.
    // Each call of this function adds one more connection.
    QObject::connect(
        downloads, &VideoDownloadProvider::downloadEnded, notifier,
        [notifier, session = QPointer<Session>(session)](bool stored, const QString& title) {
            // A window of qor has the keyboard focus: the user is looking at it.
            if (QGuiApplication::focusWindow())
                return;
            auto open = [session] {
                bringWindowForward();
                // Signed out since: the downloads belong to nobody on the screen.
                if (session && !session->token().isEmpty())
                    Navigator::instance()->pushNamed(QStringLiteral("MyDownloadIndex"));
            };
            // The fallback and the sentences are looked up in the "downloadnotices" translation
            // context, so they need their own entries there.
            const QString lesson = title.trimmed().isEmpty()
                ? QCoreApplication::translate("downloadnotices", "The lesson video")
                : quoted(title.trimmed());
            if (stored) {
                notifier->notify(
                    QCoreApplication::translate("downloadnotices", "Video downloaded"),
                    QCoreApplication::translate("downloadnotices", "%1 is ready in My Downloads.").arg(lesson), open);
            } else {
                notifier->notify(
                    QCoreApplication::translate("downloadnotices", "Video download failed"),
                    QCoreApplication::translate("downloadnotices", "%1 could not be downloaded.").arg(lesson), open);
            }
        });
}

} // namespace downloadnotices
