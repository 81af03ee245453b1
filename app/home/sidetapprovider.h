#pragma once

#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include <QtQml/qqmlregistration.h>

class LibraryProvider;
class TestProvider;

// Which desktop side tab and which live sub-tab are selected.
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
