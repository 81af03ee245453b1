#pragma once

#include <QStringList>

// The command line as the module receives it: every argument after the program
// path, in order. An argument that is not valid UTF-8 arrives as an empty text.
QStringList moduleArguments(int argc, char** argv);
