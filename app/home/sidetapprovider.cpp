#include "home/sidetapprovider.h"

#include "core/logcategories.h"

#include <QVariantMap>

SideTapProvider::SideTapProvider(QObject* parent)
    : ProviderBase(parent),
      m_sideTabs{{QStringLiteral("My Library"), true},
                 {QStringLiteral("Live Classes")},
                 {QStringLiteral("Live Tests")},
                 {QStringLiteral("Offline Tests")}},
      m_liveTabs{{QStringLiteral("Live"), true}, {QStringLiteral("Upcoming")}, {QStringLiteral("Completed")}}
{}

QVariantList SideTapProvider::toVariant(const QList<Tab>& tabs)
{
    QVariantList out;
    for (const Tab& t : tabs)
        out.append(QVariantMap{{QStringLiteral("title"), t.title}, {QStringLiteral("selected"), t.selected}});
    return out;
}

QVariantList SideTapProvider::sideTabs() const
{
    return toVariant(m_sideTabs);
}

QVariantList SideTapProvider::liveTabs() const
{
    return toVariant(m_liveTabs);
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
    default:
        return;
    }
    // Only the library and the offline tests are pages of their own; the live
    // entries switch the live pages and keep the side tab as it was.
    if (position == 0 || position == 3) {
        m_title = m_sideTabs.at(position).title;
        for (qsizetype i = 0; i < m_sideTabs.size(); ++i)
            m_sideTabs[i].selected = i == position;
    }
    emit changed();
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
    m_liveIndex = 0;
    m_liveType = type;
    for (qsizetype i = 0; i < m_liveTabs.size(); ++i)
        m_liveTabs[i].selected = i == 0;
    emit changed();
}

void SideTapProvider::changeSelectLive(int position)
{
    if (position < 0 || position >= m_liveTabs.size())
        return;
    m_liveIndex = position;
    for (qsizetype i = 0; i < m_liveTabs.size(); ++i)
        m_liveTabs[i].selected = i == position;
    emit changed();
}
