#pragma once

#include "platform/streamresult.h"

#include <QByteArray>
#include <QString>

namespace streamlookup {

// Reads a reply of the video site's player endpoint for `videoId`. The combined
// streams are the entries of "streamingData.formats", in order; an entry without
// a direct address (a ciphered one), with DRM, or without a quality number in its
// label is left out. A playability status other than "OK" is a failure with the
// site's reason; so is a reply about another video or one that cannot be read.
LookupResult parsePlayerReply(const QByteArray& body, const QString& videoId);

} // namespace streamlookup
