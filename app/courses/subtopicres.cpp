/*
 * Ties a topic's members to their JSON keys in one table, built once and returned by reference.
 */
#include "courses/subtopicres.h"

const record::Description<SubTopicRes>& SubTopicRes::fields()
{
    static const record::Description<SubTopicRes> description{
        record::field<&SubTopicRes::topicId>("topic_id"),
        record::field<&SubTopicRes::title>("title"),
        record::field<&SubTopicRes::image, record::raw>("image"),
    };
    return description;
}
