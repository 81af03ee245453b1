/*
 * Describes a question and its options for JSON, and thereby for the local store too: examstore
 * names its columns like these keys and reads its rows through fromJson(). Renaming a key here
 * without the column would break reading stored tests.
 */
#include "exams/questionsetelementres.h"

const record::Description<OptionRes>& OptionRes::fields()
{
    static const record::Description<OptionRes> description{
        record::field<&OptionRes::questionBankOptionId>("question_bank_option_id"),
        record::field<&OptionRes::key>("key"),
        record::field<&OptionRes::value, record::markup>("value"),
        record::field<&OptionRes::isSelected, record::absentIsFalse>("is_selected"),
        // The text as the test page shows it, empty when the service sent none.
        record::role<&OptionRes::optionText, record::markup>("optionText"),
    };
    return description;
}

const record::Description<QuestionSetElementRes>& QuestionSetElementRes::fields()
{
    // examstore::insert() writes no submitted_answer_id, so a question read back from the store
    // has none. The three flags are plain bools, and a key that is absent leaves them false.
    static const record::Description<QuestionSetElementRes> description{
        record::field<&QuestionSetElementRes::questionBankId>("question_bank_id"),
        record::field<&QuestionSetElementRes::question, record::markup>("question"),
        record::field<&QuestionSetElementRes::answerId>("answer_id"),
        record::field<&QuestionSetElementRes::submittedAnswerId>("submitted_answer_id"),
        record::field<&QuestionSetElementRes::isMarkReview, record::absentIsFalse>("is_mark_review"),
        record::field<&QuestionSetElementRes::isAnswered, record::absentIsFalse>("is_answered"),
        record::field<&QuestionSetElementRes::isViewed, record::absentIsFalse>("is_viewed"),
        record::field<&QuestionSetElementRes::options>("options"),
    };
    return description;
}
