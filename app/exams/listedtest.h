#pragma once

#include "exams/alltestres.h"
#include "exams/testrows.h"
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QQmlParserStatus>

// The test a page was opened for, found by its list and id (TestRows::pageId)
// when the page is made, and kept by the page from then on: a list loaded
// again, or another list in the holder, changes nothing on a page already
// open. A page whose test is not found (opened by its route, with no list
// held) shows an empty test.
class ListedTest : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(TestRows* rows READ rows WRITE setRows NOTIFY paramsChanged)
    Q_PROPERTY(TestRows::List list READ list WRITE setList NOTIFY paramsChanged)
    // An int, as QML carries ids.
    Q_PROPERTY(int testId READ testId WRITE setTestId NOTIFY paramsChanged)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(AllTestRes test READ test NOTIFY changed)
    Q_PROPERTY(QString courseName READ courseName NOTIFY changed)
    Q_PROPERTY(QString examName READ examName NOTIFY changed)
public:
    explicit ListedTest(QObject* parent = nullptr);

    TestRows* rows() const { return m_rows; }
    void setRows(TestRows* rows);
    TestRows::List list() const { return m_list; }
    void setList(TestRows::List list);
    qint64 testId() const { return m_testId; }
    void setTestId(qint64 id);

    bool found() const { return m_found; }
    const AllTestRes& test() const { return m_test; }
    QString courseName() const;
    QString examName() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void paramsChanged();
    void changed();

protected:
    // The test was looked up (again); `changed` follows.
    virtual void resolved() {}

private:
    void resolve();

    TestRows* m_rows = nullptr;
    TestRows::List m_list = TestRows::completed;
    qint64 m_testId = 0;
    bool m_complete = false;
    bool m_found = false;
    AllTestRes m_test;
};
