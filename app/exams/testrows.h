#pragma once

#include "api/form.h"
#include "core/enums.h"
#include "exams/alltestres.h"
#include "exams/testmarksres.h"
#include "kit/holders.h"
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
// list screens only draw; QML hands over the row's record as it holds it.
class TestRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static TestRows* create(QQmlEngine*, QJSEngine*) { return holders::create<TestRows>(); }

private:
public:
    enum class List { live, upcoming, completed, offline };

    // Where a button leads: a page to open, or a message instead.
    struct Action
    {
        QString screen;
        QVariantMap properties;
        bool slideUp = false;
        QString message;
        bool operator==(const Action&) const = default;
    };

    TestRows(Session* session, TestProvider* tests, QObject* parent = nullptr);

    static std::optional<List> listKind(const QString& name);
    // The row's component, without the wide layout's "WEB".
    static QString rowComponent(List list, const AllTestRes& test);
    // The completed list is content once it is there, even empty; the other
    // lists treat an empty list as a failure and say the last error text.
    static PageState::Value pageState(List list, PageState::Value providerState);
    // The texts and switches of one row (see row()).
    static QVariantMap rowValues(List list, const AllTestRes& test);
    // button: "paper", "answerKey", "copy" or "result".
    static Action buttonAction(List list, const AllTestRes& test, const QString& button, bool wide);
    // The copy must be a PDF: its first bytes are "%PDF-".
    static bool looksLikePdf(const QString& path);
    static Form uploadForm(const QString& token, const AllTestRes& test, const QString& path);

    Q_INVOKABLE QString rowScreen(const QString& list, const AllTestRes& test, bool wide) const;
    Q_INVOKABLE int listState(const QString& list, int providerState) const;
    Q_INVOKABLE QVariantMap row(const QString& list, const AllTestRes& test) const;
    // Loads the list's kind again (the offline list from its own address).
    Q_INVOKABLE void reload(const QString& list);
    Q_INVOKABLE void press(const QString& list, const AllTestRes& test, const QString& button, bool wide);
    // Sends the picked file as the test's answer copy, unless it is no PDF.
    Q_INVOKABLE bool upload(const AllTestRes& test, const QUrl& file);

    // The result, solutions and marks pages of a completed test.
    Q_INVOKABLE qint64 resultExamId(const AllTestRes& test) const;
    // {line, questions} (see resultsheet::solutionQuestions).
    Q_INVOKABLE QVariantMap solutions(const AllTestRes& test) const;
    Q_INVOKABLE void loadMarks(const AllTestRes& test, bool offline);
    // The checked copy of the marks shown, or "Copy not found." without one.
    Q_INVOKABLE void openCheckedCopy();
    static Action checkedCopyAction(const std::optional<TestMarksRes>& marks);

    static const QString copyNotFoundMessage;

    static const QString notPdfMessage;

private:
    Session* m_session;
    TestProvider* m_tests;
};
