/*
 * Ties the members of the result and of a leaderboard entry to their JSON keys. The inline
 * conversions in the header, from JSON and to JSON text or a variant map, all work from these two
 * descriptions, so a new member takes part in them only once it is listed here.
 */
#include "exams/objectiveresultres.h"

const record::Description<Leaderboard>& Leaderboard::fields()
{
    // Built on the first call and shared afterwards, so it is ready whenever another description
    // or a conversion needs it.
    static const record::Description<Leaderboard> description{
        record::field<&Leaderboard::name>("name"),
        record::field<&Leaderboard::receivedMarks>("received_marks"),
        record::field<&Leaderboard::rank>("rank"),
    };
    return description;
}

const record::Description<ObjectiveResultRes>& ObjectiveResultRes::fields()
{
    // The entries of `leaderboard` are records themselves and have their own description above.
    // hasLeaderboard is a role rather than a field because a method works it out; no member exists
    // that a reply could fill.
    static const record::Description<ObjectiveResultRes> description{
        record::field<&ObjectiveResultRes::receivedMarks>("received_marks"),
        record::field<&ObjectiveResultRes::markPerQuestion>("mark_per_question"),
        record::field<&ObjectiveResultRes::totalQuestions>("total_questions"),
        record::field<&ObjectiveResultRes::attemptQuestions>("attempt_questions"),
        record::field<&ObjectiveResultRes::unattemptQuestions>("unattempt_questions"),
        record::field<&ObjectiveResultRes::correctQuestions>("correct_questions"),
        record::field<&ObjectiveResultRes::incorrectQuestions>("incorrect_questions"),
        record::field<&ObjectiveResultRes::totalMarks>("total_marks"),
        record::field<&ObjectiveResultRes::percentage>("percentage"),
        record::field<&ObjectiveResultRes::totalStudentAppreared>("total_student_appreared"),
        record::field<&ObjectiveResultRes::bestScore>("best_score"),
        record::field<&ObjectiveResultRes::averageScore>("average_score"),
        record::field<&ObjectiveResultRes::leaderboard>("leaderboard"),
        record::field<&ObjectiveResultRes::rank>("rank"),
        record::field<&ObjectiveResultRes::testDuration>("test_duration"),
        record::field<&ObjectiveResultRes::timeTaken>("time_taken"),
        record::field<&ObjectiveResultRes::testName>("test_name"),
        record::role<&ObjectiveResultRes::hasLeaderboard>("hasLeaderboard"),
    };
    return description;
}
