/*
 * Keeps the chosen side tab and live sub-tab, and maps such choices to page names and the
 * properties they open with. changeSelect is the central step: positions 0 and 3 move the side
 * tab, while 1 and 2 go on to changeLiveType. tapTab adds navigation or a library reload to it,
 * and selectSideTab lets only 0 and 3 through. The static functions read no held state, so a frame
 * can ask for a page before the selection has changed.
 */
#include "home/sidetapprovider.h"

#include "core/logcategories.h"
#include "courses/libraryprovider.h"
#include "exams/testprovider.h"
#include "kit/navigator.h"

namespace {

// Marks the tab at `position` and unmarks the others, row by row: the rows on
// screen stay the same items, so a row is never torn down under the click that
// changed the selection.
void selectOnly(RecordModel<SideTapProvider::Tab>& tabs, int position)
{
    // A position outside the rows would leave every tab unmarked, so callers pass a checked or
    // fixed one.
    for (int i = 0; i < tabs.rowCount(); ++i) {
        SideTapProvider::Tab tab = tabs.records().at(i);
        tab.selected = i == position;
        tabs.setRecord(i, tab);
    }
}

} // namespace

const record::Description<SideTapProvider::Tab>& SideTapProvider::Tab::fields()
{
    static const record::Description<Tab> description{
        record::role<&Tab::title>("title"),
        record::role<&Tab::selected>("selected"),
    };
    return description;
}

SideTapProvider::SideTapProvider(LibraryProvider* library, TestProvider* tests, QObject* parent)
    : ProviderBase(parent), m_library(library), m_tests(tests)
{
    // The order is fixed by changeSelect, which knows the rows by number. The marked first row
    // matches the initial m_selectedTab and m_title.
    m_sideTabs.setRecords({{QStringLiteral("My Library"), true},
                           {QStringLiteral("Live Classes")},
                           {QStringLiteral("Live Tests")},
                           {QStringLiteral("Offline Tests")}});
    m_liveTabs.setRecords(
        {{QStringLiteral("Live"), true}, {QStringLiteral("Upcoming")}, {QStringLiteral("Completed")}});
}

QString SideTapProvider::paneScreen() const
{
    return paneScreenOf(m_selectedTab);
}

QString SideTapProvider::paneScreenOf(SideTabsEnum::Value tab)
{
    // Every tab except the offline tests gets the library pane, the live ones included.
    return tab == SideTabsEnum::offlineTests ? QStringLiteral("OfflineTestContainerWEB")
                                             : QStringLiteral("MyLibraryIndexWEB");
}

void SideTapProvider::changeSelect(int position)
{
    switch (position) {
    case 0:
        m_selectedTab = SideTabsEnum::myLibrary;
        break;
    case 3:
        m_selectedTab = SideTabsEnum::offlineTests;
        break;
    case 1:
        changeLiveType(LiveType::classes);
        break;
    case 2:
        changeLiveType(LiveType::tests);
        break;
    // Leaves before the signal, so an unknown position changes nothing and notifies nobody.
    default:
        return;
    }
    // Only the library and the offline tests are pages of their own; the live
    // entries switch the live pages and keep the side tab as it was.
    if (position == 0 || position == 3) {
        // The title is read from the row itself, so position 3 gives "Offline Tests".
        m_title = m_sideTabs.records().at(position).title;
        selectOnly(m_sideTabs, position);
    }
    // Sent once the tab, title and marks agree, so that bindings never read a half-made change.
    emit changed();
    // The offline list has no page that loads it: choosing its tab does.
    if (position == 3 && m_tests)
        m_tests->getOfflineTest();
}

void SideTapProvider::tapTab(int position)
{
    // Has to be read before changeSelect: afterwards position 0 would always find the library
    // selected, and a first tap would look like a repeated one.
    const bool libraryShown = m_selectedTab == SideTabsEnum::myLibrary;
    changeSelect(position);
    // m_liveType was set by changeSelect just above: classes for position 1, tests for 2.
    if (position == 1 || position == 2)
        Navigator::instance()->pushNamed(QStringLiteral("ScreenTypeSideTabTest"), int(m_liveType));
    else if (position == 0 && libraryShown && m_library)
        m_library->getUserCourses();
}

void SideTapProvider::selectSideTab(int selectedIndex)
{
    if (selectedIndex == 0 || selectedIndex == 3)
        changeSelect(selectedIndex);
    else
        qCDebug(lcRoute) << "==== direct access";
}

void SideTapProvider::changeLiveType(LiveType::Value type)
{
    // Each choice of a kind starts at its first sub-tab. Going from completed tests (index 2) to
    // classes gives index 0 with "Live" marked.
    m_liveIndex = 0;
    m_liveType = type;
    selectOnly(m_liveTabs, 0);
    emit changed();
}

void SideTapProvider::changeSelectLive(int position)
{
    // There are three rows, so 0 to 2 pass; anything else keeps the current sub-tab.
    if (position < 0 || position >= m_liveTabs.rowCount())
        return;
    m_liveIndex = position;
    selectOnly(m_liveTabs, position);
    emit changed();
}

void SideTapProvider::openSideTab(SideTabsEnum::Value tab)
{
    // The side tabs' positions are their values: the library is 0, the
    // offline tests 3.
    Navigator::instance()->pushNamed(
        QStringLiteral("ScreenTypeSideTab"),
        QVariantMap{{QStringLiteral("type"), int(tab)}, {QStringLiteral("selectedIndex"), int(tab)}});
}

void SideTapProvider::openLive(LiveType::Value type)
{
    // Selected before the push, so the kind and its first sub-tab are already set when the page is
    // requested.
    changeLiveType(type);
    Navigator::instance()->pushNamed(QStringLiteral("ScreenTypeSideTabTest"), int(type));
}

SideTabsEnum::Value SideTapProvider::tabAfterSelect(int selectedIndex, SideTabsEnum::Value currentTab)
{
    // Repeats the outcome of changeSelect for 0 and 3 without running it; the two have to be
    // changed together.
    if (selectedIndex == 0)
        return SideTabsEnum::myLibrary;
    if (selectedIndex == 3)
        return SideTabsEnum::offlineTests;
    return currentTab;
}

QString SideTapProvider::narrowScreen(SideTabsEnum::Value tab)
{
    switch (tab) {
    case SideTabsEnum::myLibrary:
        return QStringLiteral("MyLibraryIndex");
    case SideTabsEnum::liveClasses:
    case SideTabsEnum::liveTests:
        return QStringLiteral("LiveIndex");
    case SideTabsEnum::offlineTests:
        return QStringLiteral("OfflineTestIndex");
    }
    // Reached only by a value outside the cases above, such as one cast from a number.
    return QStringLiteral("MyLibraryIndex");
}

QVariantMap SideTapProvider::narrowProperties(SideTabsEnum::Value tab)
{
    // Both live tabs share the page "LiveIndex", so the kind has to travel as a property; the
    // other pages need none.
    if (tab == SideTabsEnum::liveClasses)
        return {{QStringLiteral("liveType"), int(LiveType::classes)}};
    if (tab == SideTabsEnum::liveTests)
        return {{QStringLiteral("liveType"), int(LiveType::tests)}};
    return {};
}

QString SideTapProvider::livePane(LiveType::Value type, int liveIndex, bool wide)
{
    // Live, upcoming and completed: the tests' three lists, or the one list
    // of live classes opened with the sub-tab's class type (livePaneProperties).
    static const QStringList testsWide{QStringLiteral("TestLiveWEB"), QStringLiteral("UpcomingTestWEB"),
                                       QStringLiteral("TestCompletedWEB")};
    static const QStringList testsNarrow{QStringLiteral("TestLive"), QStringLiteral("TestUpcoming"),
                                         QStringLiteral("TestCompleted")};
    // Guards the at() calls below, which require an index within the three names. For tests, index
    // 1 gives "UpcomingTestWEB" when wide and "TestUpcoming" when narrow.
    if (liveIndex < 0 || liveIndex > 2)
        return {};
    if (type == LiveType::tests)
        return (wide ? testsWide : testsNarrow).at(liveIndex);
    // Classes have one page for all three sub-tabs, so the index does not affect the name.
    return wide ? QStringLiteral("LiveClassesIndexWEB") : QStringLiteral("LiveClassesIndex");
}

QVariantMap SideTapProvider::livePaneProperties(LiveType::Value type, int liveIndex)
{
    // In the order of the live tabs' rows: index 1 is "Upcoming" there and ClassType::upcoming
    // here. Reordering one without the other would open the wrong list.
    static const ClassType::Value classTypes[] = {ClassType::live, ClassType::upcoming, ClassType::completed};
    // Tests get an empty map because livePane already gives each of their sub-tabs its own page.
    if (type != LiveType::classes || liveIndex < 0 || liveIndex > 2)
        return {};
    return {{QStringLiteral("classType"), int(classTypes[liveIndex])}};
}
