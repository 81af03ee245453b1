/*
 * Turns the tests TestProvider holds into display rows, and a button press on a row into a page, a
 * message or a request. Static functions work out names, rows, ids and actions; press, upload and
 * listState apply them to the provider and the navigator. A reset of the provider's model runs
 * updateRows, which refills m_rows. The four lists share that one provider, so the list name it
 * reports decides which rows are built and whether a screen may show them. A press on Result keeps
 * the test under its list name and page id, and findTest looks it up by the same pair.
 */
#include "exams/testrows.h"

#include "core/displaytext.h"
#include "core/logcategories.h"
#include "exams/resultsheet.h"
#include "exams/testprovider.h"
#include "kit/navigator.h"
#include "kit/utils.h"
#include "session/session.h"

#include <QFile>

const QString TestRows::notPdfMessage = QStringLiteral("The chosen file is not a PDF.");
const QString TestRows::copyNotFoundMessage = QStringLiteral("Copy not found.");

namespace {

// Absent and empty both come out as an empty string, so a caller that must tell them apart has to
// look at the optional itself, as documentOrMessage does.
QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// A line shown only when its value came.
QString lineIfPresent(const QString& label, const std::optional<QString>& value)
{
    // A value that is present but empty still gives the bare label.
    return value ? label + *value : QString();
}

// Leaves slideUp false and the message empty, so press takes its plain push branch.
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
    // 50.0 has the integer 50 and goes out as 50. 12.5 has none, toInteger falls back to 0, the
    // comparison fails and the value stays a real.
    if (value.isDouble() && value.toDouble() == double(value.toInteger()))
        return QVariant(value.toInteger());
    return value.toVariant();
}

} // namespace

// Both pointers are kept, not owned. Without a provider nothing is connected and updateRows, which
// relies on m_tests, does not run; the rows stay empty until the first reset.
TestRows::TestRows(Session* session, TestProvider* tests, QObject* parent)
    : QObject(parent), m_session(session), m_tests(tests)
{
    // The rows follow the list the holder holds: every load resets it.
    if (m_tests)
        connect(m_tests->tests(), &QAbstractItemModel::modelReset, this, &TestRows::updateRows);
}

std::optional<TestRows::List> TestRows::listKind(const QString& name)
{
    // Searching through listName keeps the spelling of the names in one place. An unknown name
    // gives nothing, and updateRows then clears the rows.
    for (const List list : {live, upcoming, completed, offline})
        if (name == listName(list))
            return list;
    return std::nullopt;
}

QString TestRows::listName(List list)
{
    switch (list) {
    case live:
        return QStringLiteral("live");
    case upcoming:
        return QStringLiteral("upcoming");
    case completed:
        return QStringLiteral("completed");
    case offline:
        // Offline leaves for the return below, which also gives a number outside the enum a
        // result.
        break;
    }
    return QStringLiteral("offline");
}

QString TestRows::rowComponent(List list, const AllTestRes& test)
{
    switch (list) {
    case live:
        return test.isObjective() ? QStringLiteral("ItemLiveObj") : QStringLiteral("ItemLive");
    case upcoming:
        return test.isObjective() ? QStringLiteral("ObjectiveResultIndex") : QStringLiteral("ItemUpcoming");
    case completed:
        return test.isObjective() ? QStringLiteral("ObjectiveResultIndex") : QStringLiteral("ItemCompleted");
    case offline:
        break;
    }
    return QStringLiteral("ItemCompleted");
}

PageState::Value TestRows::pageState(List list, PageState::Value providerState)
{
    // Only the empty state depends on the list; the others pass through unchanged.
    if (providerState != PageState::empty)
        return providerState;
    return list == completed ? PageState::content : PageState::error;
}

TestRow TestRows::row(List list, const AllTestRes& test)
{
    // True for each offline test and for completed tests that are not objective. It decides below
    // how missing times look.
    const bool completedForm = (list == completed && !test.isObjective()) || list == offline;
    TestRow row;
    row.kind = rowComponent(list, test);
    row.list = list;
    row.courseName = text(test.courseName);
    row.examName = text(test.examName);
    // Bold comes out true for offline rows and for objective tests that are upcoming or completed.
    // A completed objective test gets here with completedForm false.
    row.examNameBold = list == offline || (!completedForm && list != live && test.isObjective());
    row.examDateLine = list == offline ? lineIfPresent(QStringLiteral("Exam Date : "), test.examDate) : QString();
    row.submittedMessage = text(test.alreadySubmittedMsg);
    // In this form a missing time gives no line at all; in the other form the label "Start : "
    // stays, with nothing after it.
    if (completedForm) {
        row.startLine = lineIfPresent(QStringLiteral("Start : "), test.startTime);
        row.endLine = lineIfPresent(QStringLiteral("End : "), test.endTime);
    } else {
        row.startLine = QStringLiteral("Start : ") + text(test.startTime);
        row.endLine = QStringLiteral("End : ") + text(test.endTime);
    }
    // Only 0 offers the start and only 1 says why not; the service sends
    // nothing else, and anything else shows neither.
    row.canStart = test.alreadySubmitted == 0;
    row.submitted = test.alreadySubmitted == 1;
    row.showResult = list == completed;
    // The whole test travels with the row because press and upload take a test, not a row number.
    row.test = test;
    return row;
}

QList<TestRow> TestRows::rowsOf(List list, const QList<AllTestRes>& tests)
{
    QList<TestRow> rows;
    rows.reserve(tests.size());
    for (const AllTestRes& test : tests)
        rows.append(row(list, test));
    return rows;
}

// Only decides and opens nothing, so the choice can be checked without a navigator; press carries
// it out.
TestRows::Action TestRows::buttonAction(List list, const AllTestRes& test, Button button, bool wide)
{
    if (list == live) {
        if (button == paper && !wide) {
            return {QStringLiteral("CommaonPdfViewer"),
                    {{QStringLiteral("address"), text(test.questionPaper)},
                     {QStringLiteral("pdfTitle"), text(test.examName)}},
                    true};
        }
        if (button == paper)
            return pdfView(text(test.questionPaper));
        if (button == copy)
            return pdfView(text(test.copyPath));
        // Answer Key and Result lead nowhere in the live list. The empty action makes press open
        // nothing, though it still keeps the test for Result.
        return {};
    }
    switch (button) {
    case paper:
        return documentOrMessage(test.questionPaper, QStringLiteral("No question paper is attached."));
    case answerKey:
        return documentOrMessage(test.answerKey, QStringLiteral("No answer key is attached."));
    case copy:
        // Unlike the papers, an absent copy is refused just like an empty one, which also makes
        // the dereference below valid.
        if (text(test.copyPath).isEmpty())
            return {.message = QStringLiteral("No copy is attached.")};
        return pdfView(*test.copyPath);
    case result:
        break;
    }
    // Objective results have their own page only in the completed list; any other Result, an
    // offline objective test included, goes to TestMarks.
    if (list == completed && test.isObjective()) {
        return {wide ? QStringLiteral("ObjectiveResultPageWEB") : QStringLiteral("ObjectiveResultPage"),
                {{QStringLiteral("examId"), pageId(list, test)}}};
    }
    return {QStringLiteral("TestMarks"),
            {{QStringLiteral("testId"), pageId(list, test)}, {QStringLiteral("offline"), list == offline}},
            true};
}

// press, buttonAction and findTest must all take the id from here, or a page would look for its
// test under another number than the one it was kept under.
qint64 TestRows::pageId(List list, const AllTestRes& test)
{
    if (list == offline)
        return test.id.value_or(0);
    return resultsheet::resultExamId(test);
}

// A file that cannot be opened or is shorter than five bytes also gives false.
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
    // An absent id is still added under its name, as an invalid QVariant.
    form.add(QStringLiteral("subjective_test_id"), test.examId ? QVariant(*test.examId) : QVariant());
    form.add(QStringLiteral("total_marks"), jsonFieldValue(test.totalMarks));
    form.add(QStringLiteral("course_id"), test.courseId ? QVariant(*test.courseId) : QVariant());
    return form;
}

int TestRows::listState(List list, int providerState) const
{
    const auto state = static_cast<PageState::Value>(providerState);
    // The lists share one holder: until this list's own tests are back, the
    // rows held are another list's and are not shown under this one.
    if (!m_tests || m_tests->listKind() != listName(list))
        return PageState::loading;
    return pageState(list, state);
}

void TestRows::updateRows()
{
    // An unknown list name or a missing test list clears the model, so rows of an earlier list do
    // not linger.
    const std::optional<List> list = listKind(m_tests->listKind());
    if (list && m_tests->testList())
        m_rows.setRecords(rowsOf(*list, *m_tests->testList()));
    else
        m_rows.clear();
}

// Leaves m_rows alone; the rows change when the provider's model resets.
void TestRows::reload(List list)
{
    if (list == offline)
        m_tests->getOfflineTest();
    else
        m_tests->getAllTestData(listName(list));
}

void TestRows::press(List list, const AllTestRes& test, Button button, bool wide)
{
    if (button == copy)
        qCDebug(lcExams) << "copy" << text(test.copyPath);
    // The order matters: the test is kept before the page is pushed, so a page that calls findTest
    // while it is being built already finds it.
    const Action action = buttonAction(list, test, button, wide);
    // The page finds its test by id, whatever the list holds by then.
    if (button == result && m_tests)
        m_tests->keepOpenedTest(listName(list), pageId(list, test), test);
    Navigator* navigator = Navigator::instance();
    if (!action.message.isEmpty())
        navigator->showErrorMessage(action.message);
    else if (action.slideUp)
        navigator->pushRoute(Utils::createRoute(action.screen, action.properties));
    else if (!action.screen.isEmpty())
        navigator->push(action.screen, action.properties);
}

// True means the form was handed to the provider, not that the service took the copy. An empty
// path returns false without a message.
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

std::optional<AllTestRes> TestRows::findTest(List list, qint64 id) const
{
    if (!m_tests)
        return std::nullopt;
    // The kept test comes first, because it is still there when the provider has moved on to
    // another list.
    if (std::optional<AllTestRes> kept = m_tests->openedTest(listName(list), id))
        return kept;
    // A page opened without a row (by its route): the list's own test, while
    // the holder holds that list.
    if (m_tests->listKind() == listName(list) && m_tests->testList()) {
        for (const AllTestRes& test : *m_tests->testList())
            if (pageId(list, test) == id)
                return test;
    }
    return std::nullopt;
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

// checkedCopyAction does not set slideUp, so a message and a plain push are the only cases here.
void TestRows::openCheckedCopy()
{
    const Action action = checkedCopyAction(m_tests->marks());
    if (!action.message.isEmpty())
        Navigator::instance()->showErrorMessage(action.message);
    else
        Navigator::instance()->push(action.screen, action.properties);
}
