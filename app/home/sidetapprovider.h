#pragma once

#include "kit/providerbase.h"

#include <QVariantList>

// Which desktop side tab and which live sub-tab are selected.
class SideTapProvider : public ProviderBase
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(SideTabsEnum::Value selectedTab READ selectedTab NOTIFY changed)
    Q_PROPERTY(LiveType::Value liveType READ liveType NOTIFY changed)
    Q_PROPERTY(int liveIndex READ liveIndex NOTIFY changed)
    Q_PROPERTY(QVariantList sideTabs READ sideTabs NOTIFY changed)
    Q_PROPERTY(QVariantList liveTabs READ liveTabs NOTIFY changed)
public:
    explicit SideTapProvider(QObject* parent = nullptr);

    QString title() const { return m_title; }
    SideTabsEnum::Value selectedTab() const { return m_selectedTab; }
    LiveType::Value liveType() const { return m_liveType; }
    int liveIndex() const { return m_liveIndex; }
    QVariantList sideTabs() const;
    QVariantList liveTabs() const;

    Q_INVOKABLE void changeSelect(int position);
    // The selection of the chooser "ScreenTypeSideTab": index 0 selects the
    // library, 3 the offline tests; any other index changes nothing.
    Q_INVOKABLE void selectSideTab(int selectedIndex);
    Q_INVOKABLE void changeLiveType(LiveType::Value type);
    Q_INVOKABLE void changeSelectLive(int position);

private:
    struct Tab
    {
        QString title;
        bool selected = false;
    };
    static QVariantList toVariant(const QList<Tab>& tabs);

    QString m_title = QStringLiteral("My Library");
    SideTabsEnum::Value m_selectedTab = SideTabsEnum::myLibrary;
    LiveType::Value m_liveType = LiveType::tests;
    int m_liveIndex = 0;
    QList<Tab> m_sideTabs;
    QList<Tab> m_liveTabs;
};
