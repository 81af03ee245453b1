#include "platform/mediaengine.h"

#include <QByteArrayList>
#include <QtGlobal>

namespace mediaengine {

namespace {
const QByteArray kPreferredSource = QByteArrayLiteral("curlhttpsrc");
// One above the libsoup source's primary rank (256).
const QByteArray kPreferredRank = QByteArrayLiteral("257");
} // namespace

QByteArray featureRanks(const QByteArray& userSetting)
{
    const QByteArray own = kPreferredSource + ':' + kPreferredRank;
    const QByteArray trimmed = userSetting.trimmed();
    if (trimmed.isEmpty())
        return own;
    for (const QByteArray& entry : trimmed.split(',')) {
        if (entry.trimmed().split(':').value(0).trimmed() == kPreferredSource)
            return userSetting;
    }
    return trimmed + ',' + own;
}

} // namespace mediaengine

namespace {
// The engine reads the setting once, when the first player, recorder or device
// list starts it; the library is loaded before any of them exists.
void prepareMediaEngine()
{
    qputenv("GST_PLUGIN_FEATURE_RANK", mediaengine::featureRanks(qgetenv("GST_PLUGIN_FEATURE_RANK")));
}
} // namespace
Q_CONSTRUCTOR_FUNCTION(prepareMediaEngine)
