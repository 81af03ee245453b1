#pragma once

// Where the program's standard output and error went at start.
enum class ConsoleOrigin {
    none,    // no console: started from the desktop, without a debugger
    parent,  // the console of the program that started it (a command prompt)
    created, // a console of its own, made because a debugger runs it
};

// A graphical program has no console. Started from one, it writes to that
// console; run by a debugger without one, it gets a console of its own. Streams
// that the starter already redirected (to a file or a pipe) are kept as they are.
ConsoleOrigin setUpConsole();
