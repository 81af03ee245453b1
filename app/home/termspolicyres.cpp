/*
 * Describes the record's one JSON field, "description", as markup, in a table built once.
 */
#include "home/termspolicyres.h"

const record::Description<TermsPolicyRes>& TermsPolicyRes::fields()
{
    static const record::Description<TermsPolicyRes> description{
        record::field<&TermsPolicyRes::description, record::markup>("description"),
    };
    return description;
}
