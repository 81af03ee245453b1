/*
 * Looks up one test in a TestRows by list and id and keeps it. The setters store their value and
 * call resolve(), which does nothing until componentComplete() has run, so QML may set the
 * properties in any order and still cause a single lookup.
 */
#include "exams/listedtest.h"

#include "core/displaytext.h"

ListedTest::ListedTest(QObject* parent) : QObject(parent)
{}

void ListedTest::setRows(TestRows* rows)
{
    // Setting the same value again must not cause a new lookup, which could replace the test held.
    if (rows == m_rows)
        return;
    m_rows = rows;
    emit paramsChanged();
    resolve();
}

void ListedTest::setList(TestRows::List list)
{
    if (list == m_list)
        return;
    m_list = list;
    emit paramsChanged();
    resolve();
}

void ListedTest::setTestId(qint64 id)
{
    if (id == m_testId)
        return;
    m_testId = id;
    emit paramsChanged();
    resolve();
}

void ListedTest::componentComplete()
{
    m_complete = true;
    resolve();
}

void ListedTest::resolve()
{
    // Once, when QML has set everything; again only when the page asks for
    // another test.
    if (!m_complete)
        return;
    const std::optional<AllTestRes> test = m_rows ? m_rows->findTest(m_list, m_testId) : std::nullopt;
    m_found = test.has_value();
    m_test = test.value_or(AllTestRes());
    resolved();
    emit changed();
}

QString ListedTest::courseName() const
{
    return displaytext::shown(m_test.courseName.value_or(QString()));
}

QString ListedTest::examName() const
{
    return displaytext::shown(m_test.examName.value_or(QString()));
}
