#include "root/downloadnotices.h"

#include "platform/desktopnotifier.h"
#include "video/videodownloadprovider.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace downloadnotices {

void follow(VideoDownloadProvider* downloads, DesktopNotifier* notifier)
{
    QObject::connect(downloads, &VideoDownloadProvider::downloadEnded, notifier, [notifier](bool stored) {
        // A window of qor has the keyboard focus: the user is looking at it.
        if (QGuiApplication::focusWindow())
            return;
        if (stored) {
            notifier->notify(
                QCoreApplication::translate("downloadnotices", "Video downloaded"),
                QCoreApplication::translate("downloadnotices", "The lesson video is ready in My Downloads."));
        } else {
            notifier->notify(
                QCoreApplication::translate("downloadnotices", "Video download failed"),
                QCoreApplication::translate("downloadnotices", "The lesson video could not be downloaded."));
        }
    });
}

} // namespace downloadnotices
