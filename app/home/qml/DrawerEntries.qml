import QtQuick
import QtQuick.Controls
import Qor

// The entries both drawers share; course and live entries are for students
// only. Each closes the drawer, then opens its page.
Column {
    id: entries
    required property Drawer drawer
    readonly property bool student: UserProvider.role === AppRole.Student

    DrawerItemWEB {
        visible: entries.student
        label: "My Library"
        icon: "qrc:/Qor/assets/images/library.svg"
        onTapped: { entries.drawer.close(); SideTapProvider.openSideTab(SideTabsEnum.MyLibrary) }
    }
    DrawerItemWEB {
        visible: entries.student
        label: "Live Classes"
        icon: "qrc:/Qor/assets/images/live.svg"
        onTapped: { entries.drawer.close(); SideTapProvider.openLive(LiveType.Classes) }
    }
    DrawerItemWEB {
        visible: entries.student
        label: "Live Tests"
        icon: "qrc:/Qor/assets/images/test.svg"
        onTapped: { entries.drawer.close(); SideTapProvider.openLive(LiveType.Tests) }
    }
    DrawerItemWEB {
        visible: entries.student && VideoDownloadProvider.enabled
        label: "My Downloads"
        icon: "qrc:/Qor/assets/images/videocam.svg"
        onTapped: { entries.drawer.close(); Navigator.pushNamed("MyDownloadIndex") }
    }
    DrawerItemWEB {
        label: "Terms & Conditions"
        icon: "qrc:/Qor/assets/images/policy.svg"
        onTapped: entries.openInfoPage(PolicyType.Terms, "Terms & Conditions")
    }
    DrawerItemWEB {
        label: "Privacy Policy"
        icon: "qrc:/Qor/assets/images/policy.svg"
        onTapped: entries.openInfoPage(PolicyType.Privacy, "Privacy Policy")
    }
    DrawerItemWEB {
        label: "About us"
        icon: "qrc:/Qor/assets/images/info.svg"
        onTapped: entries.openInfoPage(PolicyType.AboutUs, "About US")
    }
    DrawerItemWEB {
        label: "Contact us"
        icon: "qrc:/Qor/assets/images/contact.svg"
        onTapped: entries.openInfoPage(PolicyType.ContactUs, "Contact US")
    }
    DrawerItemWEB {
        label: "Logout"
        icon: "qrc:/Qor/assets/images/logout.svg"
        onTapped: { entries.drawer.close(); UserProvider.logout() }
    }

    function openInfoPage(policyType: int, title: string) {
        entries.drawer.close()
        Navigator.push("TCandPolicy", { policyType: policyType, title: title })
    }
}
