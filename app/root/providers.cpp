// The registry of state holders: which holders the application has, in their
// order, and what each is handed when the root makes it.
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
#include "kit/holders.h"
#include "kit/timerservice.h"
#include "live/livechatprovider.h"
#include "live/liveclassesprovider.h"
#include "root/desktopnotices.h"
#include "root/myapp.h"
#include "session/authforms.h"
#include "session/userprovider.h"
#include "video/lessonprogressprovider.h"
#include "video/videodetailprovider.h"
#include "video/videodownloadprovider.h"
#include "video/videosourceprovider.h"

namespace {

// The address of T's static meta-object is the key that MyApp::provider() compares, so T must be
// the class that callers ask for and that `make` really builds; provider<T>() casts without a
// check.
template <class T> MyApp::ProviderEntry entry(const char* name, QObject* (*make)(MyApp&))
{
    return {name, &T::staticMetaObject, make};
}

// Holders that need nothing but their parent, and holders that send the session's token.
template <class T> QObject* alone(MyApp& root)
{
    // The root becomes the QObject parent and so owns the holder.
    return new T(&root);
}
template <class T> QObject* withSession(MyApp& root)
{
    return new T(root.session(), &root);
}

QObject* makeDashboard(MyApp& root)
{
    // Asking the root for the two other holders makes them if they do not exist yet. The compiler
    // may evaluate the arguments in any order, which does no harm because neither of these two
    // holders needs the other.
    return new DashboarProvider(root.session(), root.provider<DashboardGridProvider>(), root.provider<DoubtsProvider>(),
                                &root);
}

QObject* makeSideTabs(MyApp& root)
{
    // If no one has asked for the TestProvider yet, this lookup runs makeTests, so its
    // notifications are connected as well.
    return new SideTapProvider(root.provider<LibraryProvider>(), root.provider<TestProvider>(), &root);
}

QObject* makeVideoDownloads(MyApp& root)
{
    // Asks for the CourseDetailsProvider first, which is made now if needed.
    auto* downloads = new VideoDownloadProvider(root.session(), root.provider<CourseDetailsProvider>(), &root);
    // Connected before the holder is returned, so no caller can start a download that goes
    // unannounced. As the root keeps the holder after this, the connection is made only once.
    desktopnotices::followDownloads(downloads, root.notifier(), root.session());
    return downloads;
}

QObject* makeTests(MyApp& root)
{
    auto* tests = new TestProvider(root.session(), &root);
    // The run belongs to the provider made one line above, and the followed signal comes from the
    // run, not from the provider.
    desktopnotices::followTestRun(tests->run(), root.notifier());
    return tests;
}

// Lesson places belong to the signed-in user: they follow whoever that is.
QObject* makeLessonProgress(MyApp& root)
{
    // Takes no session: the user's id reaches it through setUser().
    auto* progress = new LessonProgressProvider(&root);
    auto* users = root.provider<UserProvider>();
    // Gives the id as text, or an empty string when there is no current user: id 42 becomes "42".
    // Both pointers are captured raw; `progress` is the context object and `users` the sender, so
    // the connection ends when either is destroyed.
    const auto follow = [progress, users] {
        const auto& user = users->currentUser();
        progress->setUser(user ? QString::number(user->id) : QString());
    };
    QObject::connect(users, &UserProvider::changed, progress, follow);
    // The signal reports later changes only. A user who is already there when this holder is first
    // asked for would be missed without this direct call.
    follow();
    return progress;
}

QObject* makeLiveChat(MyApp& root)
{
    // The timer service is a shared instance from outside the registry, so the root does not own
    // it.
    return new LiveChatProvider(root.session(), TimerService::instance(), &root);
}

} // namespace

const QList<MyApp::ProviderEntry>& MyApp::providers()
{
    // Built once, on the first call. The order here does not decide when a holder is made: that
    // depends on the first lookup, and a maker fetches what it needs wherever it stands in the
    // list. A new holder needs an entry here, or looking it up ends in qFatal.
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
        entry<TestProvider>("TestProvider", makeTests),
        entry<DashboardGridProvider>("DashboardGridProvider", withSession<DashboardGridProvider>),
        entry<VideoDownloadProvider>("VideoDownloadProvider", makeVideoDownloads),
        entry<LiveChatProvider>("LiveChatProvider", makeLiveChat),
        entry<SideTapProvider>("SideTapProvider", makeSideTabs),
        entry<ObjectiveResultProvider>("ObjectiveResultProvider", withSession<ObjectiveResultProvider>),
        // Ours, after the design's holders.
        entry<LessonProgressProvider>("LessonProgressProvider", makeLessonProgress),
    };
    // The reference stays valid for the whole run because the list is static.
    return list;
}

void MyApp::registerProviders()
{
    // The holders declare themselves to QML; QML gets the root's instances.
    holders::setLookup([](const QMetaObject* type) -> QObject* {
        // The root is fetched at each lookup and nothing is captured.
        MyApp* root = MyApp::instance();
        // AuthForms and TestRows are not in the registry. They have to be picked out before
        // provider() is called, which would stop the program on their types.
        if (type == &AuthForms::staticMetaObject)
            return root->authForms();
        if (type == &TestRows::staticMetaObject)
            return root->testRows();
        return root->provider(type);
    });
}
