import QtQuick
import Qor

// The entries both drawers share; course and live entries are for students only.
Column {
    id: entries
    property var drawer
    // The narrow drawer closes before it opens the library; the wide one gives
    // its place to the route.
    readonly property bool student: UserProvider.role === AppRole.Student

    function leave(action) {
        drawer.close()
        action()
    }

    DrawerItemWEB { visible: entries.student; label: "My Library"; icon: "qrc:/Qor/assets/images/library.svg"; tapAction: () => entries.leave(HomeActions.openLibrary) }
    DrawerItemWEB { visible: entries.student; label: "Live Classes"; icon: "qrc:/Qor/assets/images/live.svg"; tapAction: () => entries.leave(() => HomeActions.openLive(LiveType.Classes)) }
    DrawerItemWEB { visible: entries.student; label: "Live Tests"; icon: "qrc:/Qor/assets/images/test.svg"; tapAction: () => entries.leave(() => HomeActions.openLive(LiveType.Tests)) }
    DrawerItemWEB { visible: entries.student && VideoDownloadProvider.enabled; label: "My Downloads"; icon: "qrc:/Qor/assets/images/videocam.svg"; tapAction: () => entries.leave(() => Navigator.pushNamed("MyDownloadIndex")) }
    DrawerItemWEB { label: "Terms & Conditions"; icon: "qrc:/Qor/assets/images/policy.svg"; tapAction: () => entries.leave(() => HomeActions.openInfoPage(PolicyType.Terms, "Terms & Conditions")) }
    DrawerItemWEB { label: "Privacy Policy"; icon: "qrc:/Qor/assets/images/policy.svg"; tapAction: () => entries.leave(() => HomeActions.openInfoPage(PolicyType.Privacy, "Privacy Policy")) }
    DrawerItemWEB { label: "About us"; icon: "qrc:/Qor/assets/images/info.svg"; tapAction: () => entries.leave(() => HomeActions.openInfoPage(PolicyType.AboutUs, "About US")) }
    DrawerItemWEB { label: "Contact us"; icon: "qrc:/Qor/assets/images/contact.svg"; tapAction: () => entries.leave(() => HomeActions.openInfoPage(PolicyType.ContactUs, "Contact US")) }
    DrawerItemWEB { label: "Logout"; icon: "qrc:/Qor/assets/images/logout.svg"; tapAction: () => entries.leave(() => UserProvider.logout()) }
}
