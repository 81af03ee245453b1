#pragma once

#include "exams/listedtest.h"
#include "exams/resultsheet.h"
#include "kit/recordmodel.h"
#include <QtQml/qqmlregistration.h>

// The solutions page of a completed objective test: its questions one at a
// time, from the completed list's record of the test, with each option marked
// right, wrong or neither. The page's only state is the current question.
class SolutionsSheet : public ListedTest
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
    Q_PROPERTY(int count READ count NOTIFY changed)
    // "<name>( Pos Marks: 4, Neg Marking: 1.0 )"
    Q_PROPERTY(QString line READ line NOTIFY changed)
    // The current question's text (markup) and whether it holds pictures or tables.
    Q_PROPERTY(QString question READ question NOTIFY currentChanged)
    Q_PROPERTY(bool rich READ rich NOTIFY currentChanged)
    // The current question's options (number, value, mark).
    Q_PROPERTY(RecordModelBase* options READ options CONSTANT)
public:
    explicit SolutionsSheet(QObject* parent = nullptr);

    int current() const { return m_current; }
    int count() const { return int(test().questionSet.size()); }
    QString line() const;
    QString question() const;
    bool rich() const;
    RecordModel<resultsheet::SolutionOption>* options() { return &m_options; }

    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    // Makes that question current; out of range does nothing.
    Q_INVOKABLE void go(int question);

signals:
    void currentChanged();

protected:
    void resolved() override;

private:
    void show(int question);

    int m_current = 0;
    RecordModel<resultsheet::SolutionOption> m_options;
};
