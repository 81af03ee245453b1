#pragma once

// The small enumerations that several features share. Each is a namespace so that
// QML reads the values as `Status.Loading`, `ScreenTypesEnum.Login` and so on:
// QML only sees enum keys that begin with a capital letter, so every value has a
// capitalised twin with the same number. C++ uses the lower-case names.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Status {
Q_NAMESPACE
QML_ELEMENT
enum Value { ideal, loading, loaded, Ideal = ideal, Loading = loading, Loaded = loaded };
Q_ENUM_NS(Value)
} // namespace Status

// What a page shows for its holder's data: nothing yet (the progress overlay
// covers it), the data, the empty-list message, or the failure with its text.
namespace PageState {
Q_NAMESPACE
QML_ELEMENT
enum Value { loading, content, empty, error, Loading = loading, Content = content, Empty = empty, Error = error };
Q_ENUM_NS(Value)
} // namespace PageState

namespace SnackbarType {
Q_NAMESPACE
QML_ELEMENT
enum Value { error, info, Error = error, Info = info };
Q_ENUM_NS(Value)
} // namespace SnackbarType

namespace AppRole {
Q_NAMESPACE
QML_ELEMENT
enum Value { student, teacher, cantLogin, Student = student, Teacher = teacher, CantLogin = cantLogin };
Q_ENUM_NS(Value)
} // namespace AppRole

namespace ClassType {
Q_NAMESPACE
QML_ELEMENT
enum Value { upcoming, live, completed, Upcoming = upcoming, Live = live, Completed = completed };
Q_ENUM_NS(Value)
} // namespace ClassType

namespace LiveType {
Q_NAMESPACE
QML_ELEMENT
enum Value { classes, tests, Classes = classes, Tests = tests };
Q_ENUM_NS(Value)
} // namespace LiveType

namespace PolicyType {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    terms,
    privacy,
    aboutUs,
    contactUs,
    Terms = terms,
    Privacy = privacy,
    AboutUs = aboutUs,
    ContactUs = contactUs
};
Q_ENUM_NS(Value)
} // namespace PolicyType

// The section a `CommonScreenTypes` chooser shows.
namespace ScreenTypesEnum {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    login,
    forgotPww,
    dashboard,
    myLibrary,
    Login = login,
    ForgotPww = forgotPww,
    Dashboard = dashboard,
    MyLibrary = myLibrary
};
Q_ENUM_NS(Value)
} // namespace ScreenTypesEnum

// The four desktop side tabs; the index is what the choosers test.
namespace SideTabsEnum {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    myLibrary,
    liveClasses,
    liveTests,
    offlineTests,
    MyLibrary = myLibrary,
    LiveClasses = liveClasses,
    LiveTests = liveTests,
    OfflineTests = offlineTests
};
Q_ENUM_NS(Value)
} // namespace SideTabsEnum
