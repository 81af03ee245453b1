// The registry of state holders: which holders the application has, in their
// registration order, and what each is handed when the root makes it.
#include "courses/coursedetailsprovider.h"
#include "courses/libraryprovider.h"
#include "courses/subjectsprovider.h"
#include "courses/topicsprovider.h"
#include "doubts/doubtsprovider.h"
#include "exams/objectiveresultprovider.h"
#include "exams/testprovider.h"
#include "exams/testrows.h"
#include "home/blogprovider.h"
#include "home/dashboardgridprovider.h"
#include "home/dashboarprovider.h"
#include "home/sidetapprovider.h"
#include "kit/timerservice.h"
#include "live/livechatprovider.h"
#include "live/liveclassesprovider.h"
#include "root/myapp.h"
#include "session/authforms.h"
#include "session/userprovider.h"
#include "video/videodetailprovider.h"
#include "video/videodownloadprovider.h"
#include "video/videosourceprovider.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {

// QML meets the holder the root made, and never takes it over.
template <class T> void registerSingleton(const char* uri, const char* name, T* (*get)())
{
    qmlRegisterSingletonType<T>(uri, 1, 0, name, [get](QQmlEngine*, QJSEngine*) -> QObject* {
        T* object = get();
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    });
}

template <class T> MyApp::ProviderEntry entry(const char* name, QObject* (*make)(MyApp&))
{
    return {name, &T::staticMetaObject, make, [](const char* uri) {
                registerSingleton<T>(uri, T::staticMetaObject.className(),
                                     [] { return MyApp::instance()->provider<T>(); });
            }};
}

// Holders that need nothing but their parent, and holders that send the session's token.
template <class T> QObject* alone(MyApp& root)
{
    return new T(&root);
}
template <class T> QObject* withSession(MyApp& root)
{
    return new T(root.session(), &root);
}

QObject* makeDashboard(MyApp& root)
{
    return new DashboarProvider(root.session(), root.provider<DashboardGridProvider>(), root.provider<DoubtsProvider>(),
                                &root);
}

QObject* makeSideTabs(MyApp& root)
{
    return new SideTapProvider(root.provider<LibraryProvider>(), root.provider<TestProvider>(), &root);
}

QObject* makeVideoDownloads(MyApp& root)
{
    return new VideoDownloadProvider(root.session(), root.provider<CourseDetailsProvider>(), &root);
}

QObject* makeLiveChat(MyApp& root)
{
    return new LiveChatProvider(root.session(), TimerService::instance(), &root);
}

} // namespace

const QList<MyApp::ProviderEntry>& MyApp::providers()
{
    static const QList<ProviderEntry> list = {
        entry<UserProvider>("UserProvider", withSession<UserProvider>),
        entry<VideoSourceProvider>("VideoSourceProvider", withSession<VideoSourceProvider>),
        entry<BlogProvider>("BlogProvider", withSession<BlogProvider>),
        entry<DashboarProvider>("DashboarProvider", makeDashboard),
        entry<DoubtsProvider>("DoubtsProvider", withSession<DoubtsProvider>),
        entry<VideoDetailProvider>("VideoDetailProvider", withSession<VideoDetailProvider>),
        entry<LibraryProvider>("LibraryProvider", withSession<LibraryProvider>),
        entry<SubjectsProvider>("SubjectsProvider", withSession<SubjectsProvider>),
        entry<TopicsProvider>("TopicsProvider", withSession<TopicsProvider>),
        entry<CourseDetailsProvider>("CourseDetailsProvider", withSession<CourseDetailsProvider>),
        entry<LiveClassesProvider>("LiveClassesProvider", withSession<LiveClassesProvider>),
        entry<TestProvider>("TestProvider", withSession<TestProvider>),
        entry<DashboardGridProvider>("DashboardGridProvider", withSession<DashboardGridProvider>),
        entry<VideoDownloadProvider>("VideoDownloadProvider", makeVideoDownloads),
        entry<LiveChatProvider>("LiveChatProvider", makeLiveChat),
        entry<SideTapProvider>("SideTapProvider", makeSideTabs),
        entry<ObjectiveResultProvider>("ObjectiveResultProvider", withSession<ObjectiveResultProvider>),
    };
    return list;
}

void MyApp::registerProviders(const char* uri)
{
    for (const ProviderEntry& e : providers())
        e.registerQml(uri);
    registerSingleton<AuthForms>(uri, "AuthForms", [] { return MyApp::instance()->authForms(); });
    registerSingleton<TestRows>(uri, "TestRows", [] { return MyApp::instance()->testRows(); });
}
