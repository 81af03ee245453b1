#include "home/termspolicyres.h"

const record::Description<TermsPolicyRes>& TermsPolicyRes::fields()
{
    static const auto description
        = record::describe(record::field<&TermsPolicyRes::description, record::markup>("description"));
    return description;
}
