#pragma once

#include "api/form.h"
#include "core/enums.h"
#include "exams/alltestres.h"
#include "exams/testmarksres.h"
#include "exams/testrow.h"
#include "kit/holders.h"
#include "kit/recordmodel.h"
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <optional>

class Session;
class TestProvider;

// What the rows of the four test lists show and what their buttons do: which
// row a test gets, which lines and buttons it has, where "Paper", "Answer Key",
// "View Copy" and "Result" lead, and the answer copy's check and form. The
// list screens only draw the rows of `rows`, one delegate per row kind.
class TestRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static TestRows* create(QQmlEngine*, QJSEngine*) { return holders::create<TestRows>(); }

private:
    // The rows of the list TestProvider holds.
    Q_PROPERTY(RecordModelBase* rows READ rows CONSTANT)

public:
    enum List {
        live,
        upcoming,
        completed,
        offline,
        Live = live,
        Upcoming = upcoming,
        Completed = completed,
        Offline = offline
    };
    Q_ENUM(List)
    enum Button { paper, answerKey, copy, result, Paper = paper, AnswerKey = answerKey, Copy = copy, Result = result };
    Q_ENUM(Button)

    // Where a button leads: a page to open, or a message instead.
    struct Action
    {
        QString screen = {};
        QVariantMap properties = {};
        bool slideUp = false;
        QString message = {};
        bool operator==(const Action&) const = default;
    };

    TestRows(Session* session, TestProvider* tests, QObject* parent = nullptr);

    // The list as TestProvider names it ("live", "upcoming", "completed", "offline").
    static std::optional<List> listKind(const QString& name);
    static QString listName(List list);
    // The row's component, without the wide layout's "WEB".
    static QString rowComponent(List list, const AllTestRes& test);
    // The completed list is content once it is there, even empty; the other
    // lists treat an empty list as a failure and say the last error text.
    static PageState::Value pageState(List list, PageState::Value providerState);
    // The texts and switches of one row.
    static TestRow row(List list, const AllTestRes& test);
    static QList<TestRow> rowsOf(List list, const QList<AllTestRes>& tests);
    static Action buttonAction(List list, const AllTestRes& test, Button button, bool wide);
    // The id a page opened from a row finds its test by: an offline test's
    // record number (offline tests have no exam), otherwise the exam the
    // result is asked for (exam 1 for a test that names none).
    static qint64 pageId(List list, const AllTestRes& test);
    // The copy must be a PDF: its first bytes are "%PDF-".
    static bool looksLikePdf(const QString& path);
    static Form uploadForm(const QString& token, const AllTestRes& test, const QString& path);

    RecordModel<TestRow>* rows() { return &m_rows; }
    Q_INVOKABLE int listState(TestRows::List list, int providerState) const;
    // Loads the list's kind again (the offline list from its own address).
    Q_INVOKABLE void reload(TestRows::List list);
    Q_INVOKABLE void press(TestRows::List list, const AllTestRes& test, TestRows::Button button, bool wide);
    // Sends the picked file as the test's answer copy, unless it is no PDF.
    Q_INVOKABLE bool upload(const AllTestRes& test, const QUrl& file);

    // The test a result, solutions or marks page was opened for (see pageId):
    // the one kept when its row's button was pressed, or the list's own.
    std::optional<AllTestRes> findTest(List list, qint64 id) const;
    Q_INVOKABLE void loadMarks(const AllTestRes& test, bool offline);
    // The checked copy of the marks shown, or "Copy not found." without one.
    Q_INVOKABLE void openCheckedCopy();
    static Action checkedCopyAction(const std::optional<TestMarksRes>& marks);

    static const QString copyNotFoundMessage;

    static const QString notPdfMessage;

private:
    void updateRows();

    Session* m_session;
    TestProvider* m_tests;
    RecordModel<TestRow> m_rows;
};
