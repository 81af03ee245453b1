/*
 * Lists the members of a test row under the role names by which a model hands them out, in one
 * description built on the first call. A role name need not match its member: testValue goes out
 * as "test", so a rename here must be matched wherever the role is read.
 */
#include "exams/testrow.h"

const record::Description<TestRow>& TestRow::fields()
{
    static const record::Description<TestRow> description{
        record::role<&TestRow::kind, record::raw>("kind"),
        record::role<&TestRow::list>("list"),
        record::role<&TestRow::courseName>("courseName"),
        record::role<&TestRow::examName>("examName"),
        record::role<&TestRow::examNameBold>("examNameBold"),
        record::role<&TestRow::examDateLine>("examDateLine"),
        record::role<&TestRow::startLine>("startLine"),
        record::role<&TestRow::endLine>("endLine"),
        record::role<&TestRow::submittedMessage>("submittedMessage"),
        record::role<&TestRow::canStart>("canStart"),
        record::role<&TestRow::submitted>("submitted"),
        record::role<&TestRow::showResult>("showResult"),
        record::role<&TestRow::testValue, record::raw>("test"),
    };
    return description;
}
