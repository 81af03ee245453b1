#pragma once

class DesktopNotifier;
class Session;
class TestRun;
class VideoDownloadProvider;

// What ends while qor is in the background (no window of it has the keyboard
// focus) is told by the desktop. In front, the message bar or a dialog tells it
// already. A click on a notification brings the window forward.
namespace desktopnotices {

// A video download stored or failed; the click opens "My Downloads" (signed
// in). A cancel is the user's own doing in front, so it is never told.
void followDownloads(VideoDownloadProvider* downloads, DesktopNotifier* notifier, Session* session);

// A submission the countdown sent for the student: taken, or refused by the
// service (a network failure is not an end: it is sent again by itself).
void followTestRun(TestRun* run, DesktopNotifier* notifier);

} // namespace desktopnotices
