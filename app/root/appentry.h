#pragma once

#include <QStringList>
#include <QtGlobal>

class QQmlApplicationEngine;

// What appMain returns when another qor runs with the same profile and took
// the command line: the program ends at once with exit code 0.
constexpr int kAppHandedOver = -1;

// Entry points of the module, resolved by the program `qor`.
extern "C" {

// Reads the command line before any window exists: prints the help, the version
// or an error and returns the exit code, or returns -1 to go on.
Q_DECL_EXPORT int appPreflight(const QStringList& args);

// Runs the start-up sequence and loads the main window into `engine`.
// Returns 0 when the window was created, kAppHandedOver when the running qor
// took over, any other value when the start failed.
Q_DECL_EXPORT int appMain(QQmlApplicationEngine* engine, const QStringList& args);
}
