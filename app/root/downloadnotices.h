#pragma once

class DesktopNotifier;
class Session;
class VideoDownloadProvider;

// A video download that ends while qor is in the background (no window of it
// has the keyboard focus) is told by the desktop: stored, or failed. In front, the message
// bar tells it already, and a cancel is the user's own doing there. A click on
// the notification brings the window forward on "My Downloads" (signed in).
namespace downloadnotices {

void follow(VideoDownloadProvider* downloads, DesktopNotifier* notifier, Session* session);

} // namespace downloadnotices
