#pragma once

namespace app {

/// True when the first argument, and only the first, is exactly "/ih".
bool isInfoSwitch(int argc, char *argv[]);

/// The program inside an existing QApplication: for the info switch the
/// "HiAsm Info" message box and nothing else, otherwise the main window scheme
/// and its message loop. Always returns 0.
int runInApplication(bool infoSwitch);

/// The whole program: the "/ih" message box, or the main window scheme with its
/// message loop. Always returns 0.
int runProgram(int argc, char *argv[]);

} // namespace app
