#include "config/zentinst_run.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "board/board_lock.h"
#include "config/menu_loop.h"
#include "config/prompts.h"
#include "platform/run_error.h"
#include "screen/screen_services.h"
#include "shared/program_arguments.h"

namespace zentary {

void StartUp(InstallState& state) {
  Screen& screen = state.screen;
  screen.SetBreakChecking(true);
  // Read before the first colour change, or EndProgram would restore the program's own colour.
  state.StartAttr = screen.TextAttr();
  state.ColourDisplay = screen.backend().HasColours();
  state.attributes = AttributesFor(state.ColourDisplay);
  screen.SetTextColour(kTextColour);
  ShowTitle(state);
  PressEnterPrompt(state);
  LoadOptions(state.services, state.options);
  // Set after loading, which could overwrite it, so that a later save writes the current version.
  state.options.Version = kOptionsVersion;
  LoadUserTable(state.services, state.users);
  state.MenuChoice = 1;
  state.QuitRequested = false;
}

void EndProgram(InstallState& state) {
  // Reached when MainLoop ends normally; an exception goes past it to the handlers below.
  state.services.directoryFlushes.FlushPending();
  state.screen.SetTextAttr(state.StartAttr);
  ShowTitle(state);
  state.screen.Present();
}

void RunZentinst(InstallState& state) {
  StartUp(state);
  MainLoop(state);
  EndProgram(state);
}

int RunZentinstToExitCode(InstallState& state, Console& afterScreen) {
  int exitCode = 0;
  try {
    RunZentinst(state);
    // Closed first, as in each handler, because the text that follows is meant for the console
    // beneath the screen.
    state.screen.backend().Close();
    // A terminal returns to its own screen when the program ends; the title stays there, in
    // the colour the last screen showed it in.
    if (state.ColourDisplay) {
      afterScreen.WriteInColour(TitleLine(), kTextColour);
    } else {
      afterScreen.Write(TitleLine());
    }
    afterScreen.WriteLine();
    afterScreen.WriteLine();
  } catch (const RunError& error) {
    state.screen.backend().Close();
    afterScreen.WriteLine(error.what());
    exitCode = error.code();
  } catch (const HaltProgram& halt) {
    state.screen.backend().Close();
    exitCode = halt.exitCode;
  } catch (const BreakRequest&) {
    state.screen.backend().Close();
    exitCode = kBreakExitCode;
  }
  // Comes after all the ways out, so the notice appears whether the run ended normally or early.
  if (state.LockUnsupported) afterScreen.WriteLine(kCannotLockText);
  afterScreen.Flush();
  return exitCode;
}

int ZentinstMain(Services& host, Printer& printer, const TerminalOpener& openTerminal, int argc,
                 const char* const* argv) {
  if (auto exitCode = HandleProgramArguments(
          host.console, argc, argv, "zentinst",
          "The full-screen configuration program: edits the options (Zentary.OPT), chooses\n"
          "the ANSI colours and looks after the users' totals (Zentary.DAT).")) {
    return *exitCode;
  }
  std::unique_ptr<ScreenBackend> terminal;
  try {
    terminal = openTerminal();
  } catch (const std::runtime_error& error) {
    host.console.WriteError(std::string("zentinst: ") + error.what() + "\n");
    return 1;
  }
  // While the screen is up, console text and the alarm go through it.
  Screen screen(*terminal);
  ScreenConsole console(screen);
  ScreenAlarm alarm(screen);
  Services services{host.files, console,          host.clock,       alarm,       host.threads,
                    host.locks, host.environment, host.holderFiles, host.program};
  InstallState state(services, screen, printer);
  return RunZentinstToExitCode(state, host.console);
}

}  // namespace zentary
