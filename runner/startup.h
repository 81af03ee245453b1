#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QQuickWindow;

// What the platform's entry (main, or wWinMain on Windows) hands to the
// start-up that every platform shares.
struct Startup
{
    QStringList arguments; // for the module: the command line without the program path
    QString programDir;    // the program's folder; the module is data/app below it
    QString version;       // the application's version text, "1.0.18+19"
    // Shows the main window once its scene is complete; show() when empty.
    std::function<void(QQuickWindow*)> showMainWindow;
};

// Loads the module, answers --help and --version without a window, creates the
// application and the main window and runs the event loop until the window
// closes. Returns the exit code: 1 when the module or the window cannot start.
int runProgram(int& argc, char** argv, const Startup& startup);
