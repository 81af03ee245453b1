#include "exams/testrows.h"

#include "core/displaytext.h"
#include "core/logcategories.h"
#include "exams/resultsheet.h"
#include "exams/testprovider.h"
#include "kit/navigator.h"
#include "kit/utils.h"
#include "session/session.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

const QString TestRows::notPdfMessage = QStringLiteral("The chosen file is not a PDF.");
const QString TestRows::copyNotFoundMessage = QStringLiteral("Copy not found.");

namespace {

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// A line shown only when its value came.
QString lineIfPresent(const QString& label, const std::optional<QString>& value)
{
    return value ? label + *value : QString();
}

TestRows::Action pdfView(const QString& address)
{
    return {QStringLiteral("PDFViewWEB"), {{QStringLiteral("address"), address}}};
}

// The completed and offline rows refuse an empty address with a message; an
// absent one opens the viewer with nothing to show.
TestRows::Action documentOrMessage(const std::optional<QString>& address, const QString& emptyMessage)
{
    if (address && address->isEmpty())
        return {.message = emptyMessage};
    return pdfView(text(address));
}

// A JSON value as the service sent it: JSON has one kind of number, and a
// whole one went out without a decimal point, so it comes back without one.
QVariant jsonFieldValue(const QJsonValue& value)
{
    if (value.isDouble() && value.toDouble() == double(value.toInteger()))
        return QVariant(value.toInteger());
    return value.toVariant();
}

} // namespace

TestRows::TestRows(Session* session, TestProvider* tests, QObject* parent)
    : QObject(parent), m_session(session), m_tests(tests)
{}

std::optional<TestRows::List> TestRows::listKind(const QString& name)
{
    if (name == QLatin1String("live"))
        return List::live;
    if (name == QLatin1String("upcoming"))
        return List::upcoming;
    if (name == QLatin1String("completed"))
        return List::completed;
    if (name == QLatin1String("offline"))
        return List::offline;
    return std::nullopt;
}

QString TestRows::rowComponent(List list, const AllTestRes& test)
{
    switch (list) {
    case List::live:
        return test.isObjective() ? QStringLiteral("ItemLiveObj") : QStringLiteral("ItemLive");
    case List::upcoming:
        return test.isObjective() ? QStringLiteral("ObjectiveResultIndex") : QStringLiteral("ItemUpcoming");
    case List::completed:
        return test.isObjective() ? QStringLiteral("ObjectiveResultIndex") : QStringLiteral("ItemCompleted");
    case List::offline:
        return QStringLiteral("ItemCompleted");
    }
    return {};
}

PageState::Value TestRows::pageState(List list, PageState::Value providerState)
{
    if (providerState != PageState::empty)
        return providerState;
    return list == List::completed ? PageState::content : PageState::error;
}

QVariantMap TestRows::rowValues(List list, const AllTestRes& test)
{
    const bool completedForm = (list == List::completed && !test.isObjective()) || list == List::offline;
    const bool offline = list == List::offline;
    QVariantMap row{
        {QStringLiteral("courseName"), text(test.courseName)},
        {QStringLiteral("examName"), text(test.examName)},
        {QStringLiteral("examNameBold"), offline || (!completedForm && list != List::live && test.isObjective())},
        {QStringLiteral("examDateLine"),
         offline ? lineIfPresent(QStringLiteral("Exam Date : "), test.examDate) : QString()},
        {QStringLiteral("submittedMessage"), text(test.alreadySubmittedMsg)},
    };
    if (completedForm) {
        row.insert(QStringLiteral("startLine"), lineIfPresent(QStringLiteral("Start : "), test.startTime));
        row.insert(QStringLiteral("endLine"), lineIfPresent(QStringLiteral("End : "), test.endTime));
    } else {
        row.insert(QStringLiteral("startLine"), QStringLiteral("Start : ") + text(test.startTime));
        row.insert(QStringLiteral("endLine"), QStringLiteral("End : ") + text(test.endTime));
    }
    // Only 0 offers the start and only 1 says why not; the service sends
    // nothing else, and anything else shows neither.
    row.insert(QStringLiteral("canStart"), test.alreadySubmitted == 0);
    row.insert(QStringLiteral("submitted"), test.alreadySubmitted == 1);
    row.insert(QStringLiteral("showResult"), list == List::completed);
    return row;
}

TestRows::Action TestRows::buttonAction(List list, const AllTestRes& test, const QString& button, bool wide)
{
    const QVariant record = test.value();
    if (list == List::live) {
        if (button == QLatin1String("paper") && !wide) {
            return {QStringLiteral("CommaonPdfViewer"),
                    {{QStringLiteral("address"), text(test.questionPaper)},
                     {QStringLiteral("pdfTitle"), text(test.examName)}},
                    true};
        }
        if (button == QLatin1String("paper"))
            return pdfView(text(test.questionPaper));
        if (button == QLatin1String("copy"))
            return pdfView(text(test.copyPath));
        return {};
    }
    if (button == QLatin1String("paper"))
        return documentOrMessage(test.questionPaper, QStringLiteral("No question paper is attached."));
    if (button == QLatin1String("answerKey"))
        return documentOrMessage(test.answerKey, QStringLiteral("No answer key is attached."));
    if (button == QLatin1String("copy")) {
        if (text(test.copyPath).isEmpty())
            return {.message = QStringLiteral("No copy is attached.")};
        return pdfView(*test.copyPath);
    }
    if (button == QLatin1String("result")) {
        if (list == List::completed && test.isObjective()) {
            return {wide ? QStringLiteral("ObjectiveResultPageWEB") : QStringLiteral("ObjectiveResultPage"),
                    {{QStringLiteral("test"), record}}};
        }
        return {QStringLiteral("TestMarks"),
                {{QStringLiteral("test"), record}, {QStringLiteral("offline"), list == List::offline}},
                true};
    }
    return {};
}

bool TestRows::looksLikePdf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

Form TestRows::uploadForm(const QString& token, const AllTestRes& test, const QString& path)
{
    Form form;
    form.add(QStringLiteral("token"), token);
    form.add(QStringLiteral("paper_copy"), Form::file(path));
    form.add(QStringLiteral("subjective_test_id"), test.examId ? QVariant(*test.examId) : QVariant());
    form.add(QStringLiteral("total_marks"), jsonFieldValue(test.totalMarks));
    form.add(QStringLiteral("course_id"), test.courseId ? QVariant(*test.courseId) : QVariant());
    return form;
}

QString TestRows::rowScreen(const QString& list, const AllTestRes& test, bool wide) const
{
    const auto kind = listKind(list);
    if (!kind)
        return {};
    return rowComponent(*kind, test) + (wide ? QStringLiteral("WEB") : QString());
}

int TestRows::listState(const QString& list, int providerState) const
{
    const auto state = static_cast<PageState::Value>(providerState);
    // The lists share one holder: until this list's own tests are back, the
    // rows held are another list's and are not shown under this one.
    if (m_tests->listKind() != list)
        return PageState::loading;
    const auto kind = listKind(list);
    return kind ? pageState(*kind, state) : state;
}

QVariantMap TestRows::row(const QString& list, const AllTestRes& test) const
{
    const auto kind = listKind(list);
    return kind ? displaytext::shownValue(rowValues(*kind, test)).toMap() : QVariantMap();
}

void TestRows::reload(const QString& list)
{
    if (list == QLatin1String("offline"))
        m_tests->getOfflineTest();
    else if (listKind(list))
        m_tests->getAllTestData(list);
}

void TestRows::press(const QString& list, const AllTestRes& test, const QString& button, bool wide)
{
    const auto kind = listKind(list);
    if (!kind)
        return;
    if (button == QLatin1String("copy"))
        qCDebug(lcExams) << "copy" << text(test.copyPath);
    const Action action = buttonAction(*kind, test, button, wide);
    Navigator* navigator = Navigator::instance();
    if (!action.message.isEmpty())
        navigator->showErrorMessage(action.message);
    else if (action.slideUp)
        navigator->pushRoute(Utils::createRoute(action.screen, action.properties));
    else if (!action.screen.isEmpty())
        navigator->push(action.screen, action.properties);
}

bool TestRows::upload(const AllTestRes& test, const QUrl& file)
{
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    if (path.isEmpty())
        return false;
    if (!looksLikePdf(path)) {
        Navigator::instance()->showErrorMessage(notPdfMessage);
        return false;
    }
    m_tests->uploadAnswerTask(uploadForm(m_session ? m_session->token() : QString(), test, path));
    return true;
}

qint64 TestRows::resultExamId(const AllTestRes& test) const
{
    return resultsheet::resultExamId(test);
}

QVariantMap TestRows::solutions(const AllTestRes& test) const
{
    // The questions and options are markup: escaped, never cut.
    return {{QStringLiteral("title"), displaytext::shown(text(test.examName))},
            {QStringLiteral("line"), displaytext::shown(resultsheet::solutionsLine(test))},
            {QStringLiteral("questions"), displaytext::shownValue(resultsheet::solutionQuestions(test), -1)}};
}

void TestRows::loadMarks(const AllTestRes& test, bool offline)
{
    m_tests->getTestMarksTask(resultsheet::marksForm(test, offline, m_session ? m_session->token() : QString()),
                              offline);
}

TestRows::Action TestRows::checkedCopyAction(const std::optional<TestMarksRes>& marks)
{
    if (!marks || !marks->checkedCopy)
        return {.message = copyNotFoundMessage};
    return pdfView(*marks->checkedCopy);
}

void TestRows::openCheckedCopy()
{
    const Action action = checkedCopyAction(m_tests->marks());
    if (!action.message.isEmpty())
        Navigator::instance()->showErrorMessage(action.message);
    else
        Navigator::instance()->push(action.screen, action.properties);
}
