#pragma once

#include "exams/questionsetelementres.h"
#include "exams/testprovider.h"
#include "kit/recordmodel.h"
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>

// The question the test page shows: one question of the running objective
// test by its index, with its options as a list for the option rows. It
// follows the holder, so the page shows what is on disk once an answer is
// stored.
class ShownQuestion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TestProvider* tests READ tests WRITE setTests NOTIFY changed)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)
    // The question's text (markup), empty when it has none.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool markedForReview READ markedForReview NOTIFY changed)
    // The options (optionText, isSelected and the stored members).
    Q_PROPERTY(RecordModelBase* options READ options CONSTANT)
public:
    explicit ShownQuestion(QObject* parent = nullptr);

    TestProvider* tests() const { return m_tests; }
    void setTests(TestProvider* tests);
    int index() const { return m_index; }
    void setIndex(int index);

    QString text() const;
    bool markedForReview() const { return m_question.isMarkReview; }
    RecordModel<OptionRes>* options() { return &m_options; }

signals:
    void changed();

private:
    // Takes the question from the holder; true when it changed (and told so).
    bool update();

    QPointer<TestProvider> m_tests;
    int m_index = 0;
    QuestionSetElementRes m_question;
    RecordModel<OptionRes> m_options;
};
