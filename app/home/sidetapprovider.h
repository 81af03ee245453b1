#pragma once

#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include <QtQml/qqmlregistration.h>

#include <QVariantMap>

class LibraryProvider;
class TestProvider;

// Which desktop side tab and which live sub-tab are selected, and so which
// page or pane each side-tab and live frame shows: the frames name no screen
// of their own.
class SideTapProvider : public ProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static SideTapProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<SideTapProvider>(); }

private:
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The wide side-tab page's pane: the offline tests or the library.
    Q_PROPERTY(QString paneScreen READ paneScreen NOTIFY changed)
    Q_PROPERTY(SideTabsEnum::Value selectedTab READ selectedTab NOTIFY changed)
    Q_PROPERTY(LiveType::Value liveType READ liveType NOTIFY changed)
    Q_PROPERTY(int liveIndex READ liveIndex NOTIFY changed)
    Q_PROPERTY(RecordModelBase* sideTabs READ sideTabs CONSTANT)
    Q_PROPERTY(RecordModelBase* liveTabs READ liveTabs CONSTANT)
public:
    struct Tab
    {
        QString title;
        bool selected = false;

        static const record::Description<Tab>& fields();
    };

    // `library` is reloaded when its tab is chosen again while it shows;
    // `tests` loads the offline tests whenever their tab is chosen.
    explicit SideTapProvider(LibraryProvider* library, TestProvider* tests = nullptr, QObject* parent = nullptr);

    QString title() const { return m_title; }
    QString paneScreen() const;
    SideTabsEnum::Value selectedTab() const { return m_selectedTab; }
    LiveType::Value liveType() const { return m_liveType; }
    int liveIndex() const { return m_liveIndex; }
    RecordModel<Tab>* sideTabs() { return &m_sideTabs; }
    RecordModel<Tab>* liveTabs() { return &m_liveTabs; }

    Q_INVOKABLE void changeSelect(int position);
    // A tap on the side tab at `position`: selects it; the live entries open
    // the live page of their kind, and the library tab chosen again while the
    // library shows reloads it (the pane loads itself when it comes in).
    Q_INVOKABLE void tapTab(int position);
    // The selection of the chooser "ScreenTypeSideTab": index 0 selects the
    // library, 3 the offline tests; any other index changes nothing.
    Q_INVOKABLE void selectSideTab(int selectedIndex);
    Q_INVOKABLE void changeLiveType(LiveType::Value type);
    Q_INVOKABLE void changeSelectLive(int position);

    // The home's shortcuts and drawer entries. A side tab opens the route
    // "ScreenTypeSideTab" with its type and its position as selected index;
    // a live kind is selected and then opens "ScreenTypeSideTabTest".
    Q_INVOKABLE void openSideTab(SideTabsEnum::Value tab);
    Q_INVOKABLE void openLive(LiveType::Value type);

    // The side tab held once selectSideTab(selectedIndex) has run while
    // `currentTab` is held now: the narrow chooser shows that page from its
    // first frame on instead of the previous tab's page for a moment.
    Q_INVOKABLE static SideTabsEnum::Value tabAfterSelect(int selectedIndex, SideTabsEnum::Value currentTab);
    // The narrow page of a side tab, and what it is opened with.
    // The wide side-tab page's pane for a tab (paneScreen is the held tab's).
    Q_INVOKABLE static QString paneScreenOf(SideTabsEnum::Value tab);
    Q_INVOKABLE static QString narrowScreen(SideTabsEnum::Value tab);
    Q_INVOKABLE static QVariantMap narrowProperties(SideTabsEnum::Value tab);
    // The pane of the live frames for a kind and its sub-tab (live, upcoming,
    // completed), and what it is opened with: the live classes' one list takes
    // the sub-tab's class type. An empty name for a sub-tab that does not exist.
    Q_INVOKABLE static QString livePane(LiveType::Value type, int liveIndex, bool wide);
    Q_INVOKABLE static QVariantMap livePaneProperties(LiveType::Value type, int liveIndex);

private:
    LibraryProvider* m_library;
    TestProvider* m_tests;
    QString m_title = QStringLiteral("My Library");
    SideTabsEnum::Value m_selectedTab = SideTabsEnum::myLibrary;
    LiveType::Value m_liveType = LiveType::tests;
    int m_liveIndex = 0;
    RecordModel<Tab> m_sideTabs;
    RecordModel<Tab> m_liveTabs;
};
