/*
 * Pairs the two members of a support setting with their JSON key names.
 */
#include "home/contactsupportres.h"

const record::Description<ContactSupportRes>& ContactSupportRes::fields()
{
    static const record::Description<ContactSupportRes> description{
        record::field<&ContactSupportRes::key>("key"),
        record::field<&ContactSupportRes::value>("value"),
    };
    return description;
}
