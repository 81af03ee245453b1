import QtQuick
import Qor

// The big sections: login, password recovery, the dashboard and the library.
LayoutChooser {
    id: chooser
    objectName: "CommonScreenTypes"
    required property int type

    narrow: ["Login", "ForgotPassword", "Tabs", "MyLibraryIndex"][type] ?? "PageNotFound"
    wide: ["LoginWEB", "ForgotPasswordWEB", "DashboardWEB", "MyLibraryIndexWEB"][type] ?? "PageNotFound"

    // The library pages load the courses themselves when they come in.
    onFirstFrame: {
        if (type === ScreenTypesEnum.Dashboard)
            DashboarProvider.loadDashboard(UserProvider.role)
    }
}
