#include "home/contactsupportres.h"

const record::Description<ContactSupportRes>& ContactSupportRes::fields()
{
    static const auto description = record::describe(record::field<&ContactSupportRes::key>("key"),
                                                     record::field<&ContactSupportRes::value>("value"));
    return description;
}
