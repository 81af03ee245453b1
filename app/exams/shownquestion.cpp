#include "exams/shownquestion.h"

#include "core/displaytext.h"
#include "exams/testprovider.h"

ShownQuestion::ShownQuestion(QObject* parent) : QObject(parent)
{}

void ShownQuestion::setTests(TestProvider* tests)
{
    if (tests == m_tests)
        return;
    if (m_tests)
        disconnect(m_tests, nullptr, this, nullptr);
    m_tests = tests;
    if (m_tests)
        connect(m_tests, &TestProvider::changed, this, &ShownQuestion::update);
    if (!update())
        emit changed();
}

void ShownQuestion::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    if (!update())
        emit changed(); // another question, the same content
}

QString ShownQuestion::text() const
{
    return displaytext::shown(m_question.question.value_or(QString()), -1);
}

bool ShownQuestion::update()
{
    const AllTestRes* live = m_tests && m_tests->liveObjectiveTest() ? &*m_tests->liveObjectiveTest() : nullptr;
    QuestionSetElementRes question;
    if (live && m_index >= 0 && m_index < live->questionSet.size())
        question = live->questionSet.at(m_index);
    // The holder tells of every change of its own; only a change of this
    // question redraws the page.
    if (question == m_question)
        return false;
    m_question = std::move(question);
    // The same options in place: a choice changes two rows, not the whole list.
    m_options.updateRecords(m_question.options);
    emit changed();
    return true;
}
