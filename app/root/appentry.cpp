#include "root/appentry.h"

#include "core/config.h"
#include "core/devhooks.h"
#include "core/heaptuning.h"
#include "core/logcategories.h"
#include "core/logfile.h"
#include "core/paths.h"
#include "core/privatefiles.h"
#include "core/startupguard.h"
#include "doubts/audiorecording.h"
#include "platform/singleinstance.h"
#include "root/myapp.h"
#include "root/windowmemory.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

void qml_register_types_Qor();

namespace {

void loadFonts()
{
    for (const char* weight : {"400", "500", "700"}) {
        const QString file = QStringLiteral(":/Qor/assets/fonts/rubik-latin-%1-normal.woff").arg(QLatin1String(weight));
        if (QFontDatabase::addApplicationFont(file) < 0)
            qCWarning(lcStart) << "could not load the font" << file;
    }
    QGuiApplication::setFont(QFont(QStringLiteral("Rubik")));
}

// Holds the instance lock of this process's profile, or hands `args` to the
// process that holds it. Returns 0 to go on, else what appMain returns.
int startInstance(const QStringList& args, SingleInstance** held)
{
    // A host that runs appMain twice (tests do, with one profile each) keeps
    // the lock it has.
    static QHash<QString, SingleInstance*> mine;
    const QString folder = SingleInstance::defaultFolder();
    const QString key = SingleInstance::keyFor(paths::root());
    const QString id = QDir(folder).filePath(key);
    if (SingleInstance* existing = mine.value(id)) {
        *held = existing;
        return 0;
    }
    auto* instance = new SingleInstance(folder, key, QCoreApplication::instance());
    switch (instance->start(args)) {
    case SingleInstance::Outcome::First:
        mine.insert(id, instance);
        *held = instance;
        return 0;
    case SingleInstance::Outcome::HandedOver:
        delete instance;
        return kAppHandedOver;
    case SingleInstance::Outcome::Unanswered:
        break;
    }
    delete instance;
    std::fputs("qor: another qor is running with this profile but does not answer; end it, or start with "
               "another --profile.\n",
               stderr);
    return 3;
}

// A later start of the program means the user wants the window: it comes up
// in front, un-minimised, with the keyboard focus.
void bringForward(QQuickWindow* window, const QStringList& handed)
{
    qCInfo(lcInstance).noquote()
        << "a later start handed over its arguments:"
        << QJsonDocument(QJsonArray::fromStringList(Config::maskedArguments(handed))).toJson(QJsonDocument::Compact);
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->raise();
    window->requestActivate();
}

} // namespace

int appPreflight(const QStringList& args)
{
    // The program asks this before any thread of Qt's exists.
    heaptuning::limitHeaps();
    const Config::Preflight result = Config::preflight(args);
    if (result.exitCode >= 0)
        std::fputs(qPrintable(result.output), result.exitCode == 0 ? stdout : stderr);
    return result.exitCode;
}

int appMain(QQmlApplicationEngine* engine, const QStringList& args)
{
    // Everything written from here on is the user's alone (the program did
    // this before Qt started; a host that loads the module may not have).
    privatefiles::restrictProcessMask();
    heaptuning::limitHeaps();
    qCDebug(lcStart).noquote()
        << "appMain arguments:"
        << QJsonDocument(QJsonArray::fromStringList(Config::maskedArguments(args))).toJson(QJsonDocument::Compact);
    Config::instance()->loadFromProcess(args);
    // One qor per user and profile: a later start hands its command line to
    // the running one and ends before it touches anything of the profile.
    SingleInstance* instance = nullptr;
    if (const int code = startInstance(args, &instance); code != 0)
        return code;
    // The profile decides the folders: what an older version left readable to
    // others becomes private, and what earlier runs left unfinished goes.
    paths::restrictOwnFolders();
    paths::sweepTemp();
    AudioRecording::sweepPartials(paths::documents());
    // The profile decides the state folder, so the log file starts once the
    // configuration is read; a log that older versions kept in the data
    // folder moves there first. The client key is masked wherever it might stand.
    LogFile::adoptOld(paths::appData(), paths::stateDir());
    LogFile::install(paths::stateDir(), {Config::instance()->clientKey()});
    // Each run begins with a line of its own, so the lines of a report can be
    // told apart by run.
    LogFile::note(lcStart().categoryName(), QStringLiteral("qor %1 started").arg(Config::versionText()));

    // English (United States) is the only language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // The shell sets the brand's colours for what it holds; the file dialogs
    // open on the window itself and take the style's defaults, whose pink
    // accent would be theirs. A value the user set stays.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_MATERIAL_ACCENT"))
        qputenv("QT_QUICK_CONTROLS_MATERIAL_ACCENT", "#2A6900");

    qml_register_types_Qor();
    MyApp::registerProviders();
    // The root connects the request layer to the screens before the first request.
    MyApp::instance();

    engine->addImportPath(QStringLiteral("qrc:/"));
    engine->load(QUrl(QStringLiteral("qrc:/Qor/root/qml/Main.qml")));
    auto* window
        = engine->rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine->rootObjects().constFirst());
    if (!window)
        return 1;
    // Where it was last time, on the screens there are now; --window-size
    // (a development aid, below) still decides when it is given.
    WindowMemory::attach(window);
    if (instance) {
        QObject::connect(instance, &SingleInstance::argumentsReceived, window,
                         [window](const QStringList& handed) { bringForward(window, handed); });
    }
    if (const devhooks::Apply devAids = devhooks::installed(); devAids && !devAids(window))
        return 2;

    // The first frame is the splash alone, drawn with plain Qt Quick and no text.
    // Everything else starts once it is on screen, so nothing delays it, and
    // the splash shows for three seconds in any case: first the fonts (before
    // any text is made), then the shell behind the splash, the heap settings
    // (start-up's own allocations are better served by glibc's defaults: with
    // the higher mmap threshold every large zeroed buffer of the first frame
    // was cleared by hand), and last the media and SQL engines.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            loadFonts();
            MyApp::instance()->setStarted();
            heaptuning::apply();
            QTimer::singleShot(0, [] { startupguard::run(startupguard::engineSteps()); });
        },
        Qt::SingleShotConnection);
    return 0;
}
