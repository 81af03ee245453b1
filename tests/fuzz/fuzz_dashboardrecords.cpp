// Fuzzes the dashboard's records with the same "data": the banners, the grid of
// course kinds, the contact settings and an information page. None has an
// equality, so what each writes must be what it writes again after reading it.
#include "home/bannersres.h"
#include "home/contactsupportres.h"
#include "home/dashboardgridres.h"
#include "home/termspolicyres.h"
#include "roundtrip.h"

#include <cstdint>

namespace {

// The dashboard reads its lists straight from the reply's "data".
template <class T> void list(const QByteArray& text, T (*parse)(const QJsonObject&))
{
    fuzz::rewriteStable(
        text, [parse](const QByteArray& t) { return json::listFrom(json::parseText(t), parse); },
        [](const QList<T>& items) { return fuzz::listText(items); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    list(text, &BannersRes::fromJson);
    list(text, &DashboardGridRes::fromJson);
    list(text, &ContactSupportRes::fromJson);
    fuzz::rewriteStable(
        text, [](const QByteArray& t) { return TermsPolicyRes::fromJson(json::objectFrom(json::parseText(t))); },
        [](const TermsPolicyRes& page) { return fuzz::objectText(page.toJson()); });
    return 0;
}
