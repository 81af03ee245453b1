#pragma once

#include "platform/streamresult.h"
#include "video/videourlres.h"

#include <QList>

namespace videosources {

// The sources of a stream lookup's streams, in order: the stream's address and
// the number before the first "p" of its label. A stream without such a number
// is left out.
QList<VideoUrlRes> toVideoUrls(const QList<streamlookup::Stream>& streams);

} // namespace videosources
