#pragma once

// The small enumerations that several features share. Each is a namespace so that
// QML reads the values as `Status.loading`, `ScreenTypesEnum.login` and so on.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Status {
Q_NAMESPACE
QML_ELEMENT
enum Value { ideal, loading, loaded };
Q_ENUM_NS(Value)
}

namespace SnackbarType {
Q_NAMESPACE
QML_ELEMENT
enum Value { error, info };
Q_ENUM_NS(Value)
}

namespace AppRole {
Q_NAMESPACE
QML_ELEMENT
enum Value { student, teacher, cantLogin };
Q_ENUM_NS(Value)
}

namespace ClassType {
Q_NAMESPACE
QML_ELEMENT
enum Value { upcoming, live, completed };
Q_ENUM_NS(Value)
}

namespace LiveType {
Q_NAMESPACE
QML_ELEMENT
enum Value { classes, tests };
Q_ENUM_NS(Value)
}

namespace PolicyType {
Q_NAMESPACE
QML_ELEMENT
enum Value { terms, privacy, aboutUs, contactUs };
Q_ENUM_NS(Value)
}

// The section a `CommonScreenTypes` chooser shows.
namespace ScreenTypesEnum {
Q_NAMESPACE
QML_ELEMENT
enum Value { login, forgotPww, dashboard, myLibrary };
Q_ENUM_NS(Value)
}

// The four desktop side tabs; the index is what the choosers test.
namespace SideTabsEnum {
Q_NAMESPACE
QML_ELEMENT
enum Value { myLibrary, liveClasses, liveTests, offlineTests };
Q_ENUM_NS(Value)
}
