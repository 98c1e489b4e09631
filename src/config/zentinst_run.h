#pragma once
// One run of zentinst: start-up, the main loop, the end.

#include <functional>
#include <memory>

#include "config/install_state.h"
#include "platform/console.h"

namespace zentary {

// Start-up: colour test and attribute set, title, "Press ENTER", options (Version set to
// 250) and users' totals loaded, MenuChoice 1.
void StartUp(InstallState& state);

// The end: the start-up text attribute restored, the title shown.
void EndProgram(InstallState& state);

// Start-up, main loop and end. Throws RunError on a failed file operation, BreakRequest on the
// break key and HaltProgram where the program ends at once.
void RunZentinst(InstallState& state);

// RunZentinst with its ways out: the screen's backend is closed (the terminal given back)
// before anything is written to `afterScreen`: the run-time error line, or on a normal end
// the title line that the last screen showed. Returns the exit code.
int RunZentinstToExitCode(InstallState& state, Console& afterScreen);

// Opens the terminal that the program's screen is drawn on; throws std::runtime_error when
// there is none.
using TerminalOpener = std::function<std::unique_ptr<ScreenBackend>()>;

// The program on the services of `host`: arguments (--help, --version), the terminal, the
// run. The console of `host` receives what is written after the screen is gone. Returns the
// exit code.
int ZentinstMain(Services& host, Printer& printer, const TerminalOpener& openTerminal, int argc,
                 const char* const* argv);

}  // namespace zentary
