/*
 * Turns a route name and its argument into a screen with initial properties, and a screen name
 * into the URL of its QML file. The two steps are separate: resolve() decides by name and argument
 * alone and does not look whether the file exists, while the URL lookups fall back to a not-found
 * page. Route names are compared exactly, case included.
 */
#include "kit/routes.h"

#include "core/enums.h"
#include "core/logcategories.h"

#include <QDirIterator>
#include <QJSEngine>
#include <QQmlEngine>

namespace {

const QString kNotFound = QStringLiteral("PageNotFound");

Routes::Target found(const QString& screen, const QVariantMap& properties = {})
{
    return {screen, properties, true};
}

// A route argument that must be a whole number (an enumeration value or an
// index). Texts are not numbers here, even when they look like one.
std::optional<int> wholeNumber(const QVariant& value)
{
    const QMetaType type = value.metaType();
    // Enumerations registered with the meta-type system have their own type ids, so the switch
    // below would miss them.
    if (type.flags().testFlag(QMetaType::IsEnumeration))
        return value.toInt();
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toInt();
    // JavaScript numbers may arrive as doubles: 2.0 is taken as 2, while 2.5 is refused rather
    // than rounded.
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (d == static_cast<int>(d))
            return static_cast<int>(d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Accepts 0 up to count - 1: with a count of 4, 3 passes while 4 and -1 give nothing.
std::optional<int> enumValue(const QVariant& value, int count)
{
    const auto n = wholeNumber(value);
    if (n && *n >= 0 && *n < count)
        return n;
    return std::nullopt;
}

// Covers both a missing map key, which yields an invalid variant, and an explicit null.
bool isNone(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

Routes* Routes::instance()
{
    static auto* routes = new Routes();
    return routes;
}

Routes* Routes::create(QQmlEngine*, QJSEngine*)
{
    // Without this the QML engine could take ownership and delete an object that C++ callers still
    // reach through instance().
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

// Route names and screen names are separate texts and may differ: "Dasboard" leads to the screen
// "Dashboard".
const QList<QPair<QString, Routes::Target>>& Routes::routes()
{
    static const QList<QPair<QString, Target>> table = {
        {QStringLiteral("splash"), found(QStringLiteral("Splash"))},
        {QStringLiteral("Login"), found(QStringLiteral("Login"))},
        {QStringLiteral("ForgotPassword"), found(QStringLiteral("ForgotPassword"))},
        {QStringLiteral("ForgotPasswordWEB"), found(QStringLiteral("ForgotPasswordWEB"))},
        {QStringLiteral("Dasboard"), found(QStringLiteral("Dashboard"))},
        {QStringLiteral("Tabs"), found(QStringLiteral("Tabs"))},
        {QStringLiteral("MyLibraryIndex"), found(QStringLiteral("MyLibraryIndex"))},
        {QStringLiteral("MyLibraryIndexWEB"), found(QStringLiteral("MyLibraryIndexWEB"))},
        {QStringLiteral("NotificationIndex"), found(QStringLiteral("NotificationIndex"))},
        {QStringLiteral("MyDownloadIndex"), found(QStringLiteral("MyDownloadIndex"))},
        {QStringLiteral("OfflineTestIndex"), found(QStringLiteral("OfflineTestIndex"))},
        {QStringLiteral("LoginWEB"), found(QStringLiteral("LoginWEB"))},
        {QStringLiteral("DashboardWEB"), found(QStringLiteral("DashboardWEB"))},
        {QStringLiteral("SideTabsIndex"),
         found(QStringLiteral("SideTabsIndex"), {{QStringLiteral("selectedIndex"), 0}})},
    };
    return table;
}

Routes::Target Routes::getRouteGenerate(const QString& name, const QVariant& argument)
{
    // An argument that cannot become a map gives an empty one, so the lookups below find nothing.
    // Since toMap() also converts some other types, isMap is checked as well to accept only a real
    // QVariantMap.
    const QVariantMap map = argument.toMap();
    const bool isMap = argument.metaType().id() == QMetaType::QVariantMap;

    if (name == QLatin1String("CommonScreenTypes")) {
        if (const auto type = enumValue(argument, 4))
            return found(name, {{QStringLiteral("type"), *type}});
    } else if (name == QLatin1String("ScreenTypeSideTab")) {
        const auto type = enumValue(map.value(QStringLiteral("type")), 4);
        const auto index = wholeNumber(map.value(QStringLiteral("selectedIndex")));
        // Only the type has a range here; any whole number passes as selectedIndex.
        if (isMap && type && index)
            return found(name, {{QStringLiteral("type"), *type}, {QStringLiteral("selectedIndex"), *index}});
    } else if (name == QLatin1String("LiveIndex") || name == QLatin1String("ScreenTypeSideTabTest")) {
        if (const auto type = enumValue(argument, 2))
            return found(name, {{QStringLiteral("liveType"), *type}});
    } else if (name == QLatin1String("TeacherReplyDoubt")) {
        return found(name);
    } else if (name == QLatin1String("ChatDoubtList")) {
        const auto id = wholeNumber(map.value(QStringLiteral("id")));
        const QVariant progress = map.value(QStringLiteral("progress"));
        const auto progressNumber = wholeNumber(progress);
        // Progress may be absent but not malformed: an id of 7 alone opens the chat with an
        // undefined progress, while an id of 7 with the text "2" as progress falls through to not
        // found.
        if (isMap && id && (isNone(progress) || progressNumber)) {
            return found(name,
                         {{QStringLiteral("doubtId"), *id},
                          {QStringLiteral("progress"), progressNumber ? QVariant(*progressNumber) : QVariant()}});
        }
    }
    // Reached by unknown names and also by known names whose argument was refused, since those
    // branches do not return.
    qCDebug(lcRoute) << "no route for" << name << argument;
    return {kNotFound, {}, false};
}

Routes::Target Routes::resolve(const QString& name, const QVariant& argument)
{
    // A static name wins and its argument is ignored; the target's properties come from the table.
    for (const auto& [routeName, target] : routes()) {
        if (routeName == name)
            return target;
    }
    return getRouteGenerate(name, argument);
}

// The resources are scanned once, on the first call, and the result is kept for the rest of the
// run. Names carry no folder, so two files with the same base name share one entry and the one
// visited later stays.
const QHash<QString, QUrl>& Routes::screens() const
{
    // Every QML file of the module, by component name; the module's files sit in
    // the resources below :/Qor, each folder's in its own qml/ (kit/qml,
    // courses/qml, ...).
    static const QHash<QString, QUrl> byName = [] {
        QHash<QString, QUrl> out;
        QDirIterator folders(QStringLiteral(":/Qor"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (folders.hasNext()) {
            QDirIterator it(folders.next() + QStringLiteral("/qml"), {QStringLiteral("*.qml")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // The path already starts with ":/", so putting "qrc" before it gives a
                // "qrc:/Qor/..." URL.
                out.insert(it.fileInfo().completeBaseName(), QUrl(QStringLiteral("qrc") + path));
            }
        }
        return out;
    }();
    return byName;
}

QString Routes::screenUrl(const QString& screen) const
{
    // A text, not a QUrl: QML would turn a QUrl into a JS URL object, which
    // StackView and Loader do not take as a page.
    return screens().value(screen, screens().value(kNotFound)).toString();
}

QString Routes::paneUrl(const QString& screen) const
{
    return screens().value(screen, screens().value(QStringLiteral("PageNotFoundPane"))).toString();
}

// Tells whether the file itself exists, which the URL methods hide behind their fallback.
bool Routes::hasScreen(const QString& screen) const
{
    return screens().contains(screen);
}
