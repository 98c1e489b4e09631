#include "convert/convert20_run.h"

#include "convert/data_20.h"
#include "convert/options_20.h"
#include "platform/run_error.h"
#include "shared/board_commit.h"
#include "shared/board_lock.h"
#include "shared/program_arguments.h"

namespace zentary {

namespace {

constexpr const char* kIntroduction[] = {
    "ZentaryCVT 2.04",
    "One-shot converter of the Zentary bulletin list programs.",
    "",
    "Converts Zentary option file from version 1.5x to 2.0.",
    "Converts Zentary data file from version 1.x to 2.0.",
    "",
    "If you are using version 1.3 or 1.4x, then you need to either:",
    "",
    "  1 - make the conversions in the Zentary.OPT file in the ",
    "      docmentation to 1.5 by hand",
    "",
    "  2 - delete the file ZENTARY.OPT and reinstall the program.",
    "",
    "",
    "If you are using version 1.3, 1.4x, or 1.5x you need to convert the data.",
    "",
    "The options file MUST be converted (by any of the methods) BEFORE",
    "the data is converted!",
};

}  // namespace

bool RunConverter20(Services& services, ConverterScreen& screen) {
  screen.Clear();
  for (const char* line : kIntroduction) screen.WriteLine(line);

  // Taken before the first file is converted and held to the end of the run; the screen
  // shows the wait, and Esc ends the run with nothing changed.
  BoardLock lock;
  LockState lockState = LockState::kTaken;
  auto lockBoard = [&] {
    if (lockState != LockState::kTaken) return;
    LockWaiting waiting = screen.LockWaitingShown();
    bool waited = false;
    waiting.started = [&, shown = waiting.started] {
      waited = true;
      if (shown) shown();
    };
    lock = TakeBoardLock(services, waiting, &lockState);
    if (lockState == LockState::kTaken) GiveUpWaiting("");
    // A commit that a stopped program left is settled before a file of the board is read.
    SettlePendingCommit(services);
    if (waited) {  // the wait took the screen: the text comes back for the next question
      screen.Clear();
      for (const char* line : kIntroduction) screen.WriteLine(line);
    }
  };
  // Without an options conversion in this run the excluded numbers are all 0 and the
  // activity log is looked for in the current directory, as the warning above says.
  Options20 options = DefaultOptions20();
  if (screen.AskYesNo(kOptionsQuestionRow, kQuestionColumn, kQuestionAttribute,
                      "OK to convert options file ? ", false)) {
    lockBoard();
    options = ConvertOptionsTo20(services);
  }
  if (!screen.AskYesNo(kDataQuestionRow, kQuestionColumn, kQuestionAttribute,
                       "OK to convert data file?", false)) {
    screen.Clear();
    return lockState == LockState::kUnsupported;
  }
  lockBoard();
  if (!ConvertDataTo20(services, options, lock)) {
    // The marker holds 0, so the whole log would be counted again: the operator should know
    // before the first zentary run, and where the log was looked for.
    const std::string& directory = options.ActivityLogPath;
    screen.ShowNote({"ACTIVITY.LOG was not found in " +
                         (directory.empty() ? std::string("the current directory") : directory) +
                         ".",
                     "Zentary.SIZ holds 0: the next zentary run will count the whole log."});
  }
  services.directoryFlushes.FlushPending();
  screen.Clear();
  return lockState == LockState::kUnsupported;
}

int Zentcvt20Main(Services& services, int argc, const char* const* argv,
                  const ScreenOpener& openScreen) {
  if (auto exitCode = HandleProgramArguments(
          services.console, argc, argv, "zentcvt20",
          "Converts the options file of release 1.5x and the data file of release 1.x\n"
          "to release 2.0, and sets the resume marker to the end of the activity log.")) {
    return *exitCode;
  }
  int exitCode = 0;
  std::string errorLine;
  bool lockUnsupported = false;
  {
    std::unique_ptr<ConverterScreen> screen = openScreen();
    try {
      lockUnsupported = RunConverter20(services, *screen);
    } catch (const RunError& error) {
      errorLine = error.what();
      exitCode = error.code();
    }
  }  // the terminal is restored here
  if (lockUnsupported) services.console.WriteLine(kCannotLockText);
  if (exitCode != 0) services.console.WriteLine(errorLine);
  services.console.Flush();
  return exitCode;
}

}  // namespace zentary
