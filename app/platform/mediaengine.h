#pragma once

#include <QByteArray>

// Choices the application makes for the media engine before it starts.
namespace mediaengine {

// The engine's feature-rank setting with our preference for web sources added:
// the curl-based HTTP source above the libsoup one, whose teardown in the
// engine version we ship can crash in its own thread when a playing source is
// released (switching the quality of a running lesson does exactly that). A
// rank the user set for that source is kept as it is.
QByteArray featureRanks(const QByteArray& userSetting);

} // namespace mediaengine
