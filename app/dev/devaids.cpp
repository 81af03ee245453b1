#include "dev/devaids.h"

#include "core/config.h"
#include "core/devhooks.h"
#include "core/jsonreader.h"
#include "exams/testprovider.h"
#include "kit/itemtree.h"
#include "kit/navigator.h"
#include "kit/routes.h"
#include "root/myapp.h"
#include "session/preference.h"
#include "session/userprovider.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace devaids {
namespace {

// A left click in the middle of the visible item of that name (sheets in the
// overlay included); "row/button" names an item inside another, for a button
// that every row of a list has. "name=text" fills that field with the text
// instead, as typing would. A name that is not on screen is reported and
// skipped.
void click(QQuickWindow* window, const QString& entry)
{
    const QString name = entry.section(QLatin1Char('='), 0, 0);
    QQuickItem* item = window->contentItem();
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (item)
            item = itemtree::firstNamed(item, part);
    }
    if (!item) {
        std::fprintf(stderr, "qor: nothing named %s to click\n", qPrintable(name));
        return;
    }
    if (entry.contains(QLatin1Char('='))) {
        item->forceActiveFocus();
        item->setProperty("text", entry.section(QLatin1Char('='), 1));
        return;
    }
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, at, window->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
}

// Loads the live tests and starts the objective test with that exam id, as
// the list item's "Start" does.
QCoro::Task<> startTest(qint64 examId)
{
    TestProvider* tests = MyApp::instance()->provider<TestProvider>();
    co_await tests->getAllTestDataTask(QStringLiteral("live"));
    for (const AllTestRes& test : tests->testList().value_or(QList<AllTestRes>())) {
        if (test.examId == examId && test.isObjective()) {
            co_await tests->startObjectiveTestTask(test);
            co_return;
        }
    }
    std::fprintf(stderr, "qor: no live objective test %lld\n", static_cast<long long>(examId));
}

} // namespace

bool apply(QQuickWindow* window)
{
    const Config* config = Config::instance();

    if (const QString size = config->value(QStringLiteral("window-size")); !size.isEmpty()) {
        const auto m = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(size);
        if (!m.hasMatch()) {
            std::fprintf(stderr, "qor: --window-size wants WIDTHxHEIGHT, not %s\n", qPrintable(size));
            return false;
        }
        window->resize(m.captured(1).toInt(), m.captured(2).toInt());
    }

    if (const QString user = config->value(QStringLiteral("signed-in-as")); !user.isEmpty()) {
        const QJsonDocument doc = QJsonDocument::fromJson(user.toUtf8());
        try {
            const UserRes record = UserRes::fromJson(doc.object());
            // Stored and restored before the window shows, as a real sign-in
            // would have left it (the wait for the secret store is bounded).
            QCoro::waitFor(Preference::saveUser(record));
        } catch (const json::ParseError& e) {
            std::fprintf(stderr, "qor: --signed-in-as is not a user record: %s\n", e.what());
            return false;
        }
        QCoro::waitFor(MyApp::instance()->provider<UserProvider>()->checkForUser());
    }

    if (const QString route = config->value(QStringLiteral("route")); !route.isEmpty()) {
        QVariant argument;
        if (const QString text = config->value(QStringLiteral("route-arg")); !text.isEmpty()) {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &error);
            if (error.error != QJsonParseError::NoError) {
                std::fprintf(stderr, "qor: --route-arg is not JSON: %s\n", qPrintable(error.errorString()));
                return false;
            }
            argument = doc.array().first().toVariant();
        }
        // Inner pages that no route names (the code entry, say) open by their
        // screen name with the argument's members as their properties.
        if (argument.metaType().id() == QMetaType::QVariantMap && !Routes::resolve(route, argument).found
            && Routes::instance()->hasScreen(route))
            Navigator::instance()->push(route, argument.toMap());
        else
            Navigator::instance()->removeAllAndPushNamed(route, argument);
    }

    if (const QString exam = config->value(QStringLiteral("start-test")); !exam.isEmpty())
        startTest(exam.toLongLong());

    // Named items to click after the delay, one every 800 ms: to shoot what they
    // open, or (without a screenshot) to leave the program on that page.
    const int delay = config->value(QStringLiteral("screenshot-delay")).toInt();
    const QStringList clicks
        = config->value(QStringLiteral("screenshot-clicks")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < clicks.size(); ++i)
        QTimer::singleShot(delay + i * 800, window, [window, name = clicks.at(i)] { click(window, name); });
    if (const QString file = config->value(QStringLiteral("screenshot")); !file.isEmpty()) {
        QTimer::singleShot(delay + int(clicks.size()) * 800, window, [window, file] {
            const bool saved = window->grabWindow().save(file);
            if (!saved)
                std::fprintf(stderr, "qor: could not save the screenshot %s\n", qPrintable(file));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    if (!config->value(QStringLiteral("exit-on-first-frame")).isEmpty()) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::SingleShotConnection);
    }
    return true;
}

} // namespace devaids

extern "C" Q_DECL_EXPORT void devAidsInstall()
{
    devhooks::install(&devaids::apply);
}
