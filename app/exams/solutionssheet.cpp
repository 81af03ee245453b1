/*
 * Steps through the questions of a completed test and feeds the current one's options to the list
 * model. next(), previous() and go() check the range and leave the change to show(), which
 * resolved() also calls to start at the first question.
 */
#include "exams/solutionssheet.h"

#include "core/displaytext.h"
#include "core/logcategories.h"
#include "exams/testsheet.h"

SolutionsSheet::SolutionsSheet(QObject* parent) : ListedTest(parent)
{
    // Solutions are the completed list's.
    setList(TestRows::completed);
}

QString SolutionsSheet::line() const
{
    return displaytext::shown(resultsheet::solutionsLine(test()));
}

QString SolutionsSheet::question() const
{
    // With no questions m_current is 0 and so is count(); this check keeps at() inside the list.
    if (m_current >= count())
        return {};
    return displaytext::shown(test().questionSet.at(m_current).question.value_or(QString()), -1);
}

bool SolutionsSheet::rich() const
{
    return m_current < count() && testsheet::hasRichContent(test().questionSet.at(m_current).question.value_or(""));
}

void SolutionsSheet::next()
{
    qCDebug(lcExams).noquote() << "current index A" << count();
    if (m_current < count() - 1)
        show(m_current + 1);
}

void SolutionsSheet::previous()
{
    if (m_current > 0)
        show(m_current - 1);
}

void SolutionsSheet::go(int question)
{
    if (question >= 0 && question < count())
        show(question);
}

void SolutionsSheet::resolved()
{
    show(0);
}

void SolutionsSheet::show(int question)
{
    m_current = question;
    if (question < count())
        m_options.setRecords(resultsheet::solutionOptions(test().questionSet.at(question)));
    else
        m_options.clear();
    // Sent last, so a page that reads on this signal finds the new index and options.
    emit currentChanged();
}
