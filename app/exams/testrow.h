#pragma once

// One row of a test list as its delegate shows it: which row it is, its texts
// and its switches, worked out by TestRows, and the test it hands on.
#include "exams/alltestres.h"

#include <QString>
#include <QVariant>

struct TestRow
{
    QString kind; // the row's component without the wide layout's "WEB"
    int list = 0; // the TestRows::List the row belongs to
    QString courseName;
    QString examName;
    bool examNameBold = false;
    QString examDateLine;
    QString startLine;
    QString endLine;
    QString submittedMessage;
    bool canStart = false;
    bool submitted = false;
    bool showResult = false;
    AllTestRes test;

    // The test as QML holds it.
    QVariant testValue() const { return test.value(); }

    static const record::Description<TestRow>& fields();
    friend bool operator==(const TestRow&, const TestRow&) = default;
};
