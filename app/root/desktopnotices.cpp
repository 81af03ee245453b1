/*
 * Turns the end of a video download, or of a test submission sent when the time ran out, into a
 * desktop notification. Each function installs one lambda on the sender's signal and keeps no
 * state of its own. When the signal comes, the lambda first gives up if a window has the focus,
 * then builds the text and hands the notifier a callback for the click. The notifier is the
 * context object of both connections, so they end with the sender or the notifier, whichever goes
 * first.
 */
#include "root/desktopnotices.h"

#include "exams/testrun.h"
#include "kit/navigator.h"
#include "platform/desktopnotifier.h"
#include "session/session.h"
#include "video/videodownloadprovider.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>

namespace desktopnotices {

namespace {

// Callers pass a trimmed, non-empty title: Algebra becomes “Algebra”.
QString quoted(const QString& title)
{
    return QStringLiteral("\u201C") + title + QStringLiteral("\u201D");
}

void bringWindowForward()
{
    // The first visible Qt Quick window wins and the loop ends there; with none, the click does
    // nothing here.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!qobject_cast<QQuickWindow*>(window) || !window->isVisible())
            continue;
        // Only the minimised bit is cleared, so a window that was maximised before comes back
        // maximised.
        if (window->windowStates() & Qt::WindowMinimized)
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->raise();
        window->requestActivate();
        return;
    }
}

} // namespace

void followDownloads(VideoDownloadProvider* downloads, DesktopNotifier* notifier, Session* session)
{
    // Every call adds a connection: a second call with the same objects would notify twice for one
    // download.
    QObject::connect(
        downloads, &VideoDownloadProvider::downloadEnded, notifier,
        [notifier, session = QPointer<Session>(session)](bool stored, const QString& title) {
            // A window of qor has the keyboard focus: the user is looking at it.
            if (QGuiApplication::focusWindow())
                return;
            // Runs at the click, perhaps long after the download ended, so the session is looked
            // at then and not when the notification is made. The QPointer turns null if the
            // session has been destroyed meanwhile.
            auto open = [session] {
                bringWindowForward();
                // Signed out since: the downloads belong to nobody on the screen.
                if (session && !session->token().isEmpty())
                    Navigator::instance()->pushNamed(QStringLiteral("MyDownloadIndex"));
            };
            // A title of blanks counts as missing, so the sentence still has a subject. "  Algebra
            // " gives “Algebra” is ready in My Downloads.
            const QString lesson = title.trimmed().isEmpty()
                ? QCoreApplication::translate("desktopnotices", "The lesson video")
                : quoted(title.trimmed());
            if (stored) {
                notifier->notify(
                    QCoreApplication::translate("desktopnotices", "Video downloaded"),
                    QCoreApplication::translate("desktopnotices", "%1 is ready in My Downloads.").arg(lesson), open);
            } else {
                notifier->notify(
                    QCoreApplication::translate("desktopnotices", "Video download failed"),
                    QCoreApplication::translate("desktopnotices", "%1 could not be downloaded.").arg(lesson), open);
            }
        });
}

void followTestRun(TestRun* run, DesktopNotifier* notifier)
{
    // No page is opened from here and no session is needed: the click callback is
    // bringWindowForward itself.
    QObject::connect(run, &TestRun::timedOutSubmissionEnded, notifier,
                     [notifier](bool taken, const QString& testName, const QString& message) {
                         if (QGuiApplication::focusWindow())
                             return;
                         const QString test = testName.trimmed().isEmpty()
                             ? QCoreApplication::translate("desktopnotices", "The test")
                             : quoted(testName.trimmed());
                         if (taken) {
                             notifier->notify(QCoreApplication::translate("desktopnotices", "Test submitted"),
                                              QCoreApplication::translate(
                                                  "desktopnotices", "%1: the time was up and your answers were sent.")
                                                  .arg(test),
                                              bringWindowForward);
                         } else {
                             // The message is appended as it came, after the test's name. Joining
                             // the parts instead of using arg() leaves a % sign in either of them
                             // untouched.
                             notifier->notify(QCoreApplication::translate("desktopnotices", "Test not submitted"),
                                              test + QStringLiteral(": ") + message, bringWindowForward);
                         }
                     });
}

} // namespace desktopnotices
