#include "convert/convert23_run.h"

#include <string>

#include "board/board_lock.h"
#include "convert/options_23.h"
#include "shared/program_arguments.h"

namespace zentary {

void RunConverter23(Services& services) {
  Console& console = services.console;
  console.WriteLine();
  console.WriteLine();
  console.WriteLine("Zentary data conversion Program version 2.3");
  console.WriteLine();
  console.WriteLine("One-shot converter of the Zentary bulletin list programs.");
  console.WriteLine();
  console.WriteLine(
      "This program converts the options file from 2.0x, 2.1x, or 2.2x to 2.3 format");
  console.WriteLine();
  console.Write("Press <ENTER> to continue");
  console.Flush();
  std::string ignored;
  console.ReadLine(&ignored);  // an ended input counts as Enter, so a pipe never hangs
  console.WriteLine();
  console.WriteLine();

  // Taken only after Enter, so an unanswered prompt does not hold up other programs, and kept
  // until the function returns, so reading and replacing happen under one lock.
  BoardLock lock = LockBoardWaitingOnConsole(services);
  OptionsRecord options;
  // In the other two cases the record was never filled, and writing it would destroy the settings
  // on disk.
  if (ReadOldOptions(services, options) != Convert23Result::kConverted) return;
  WriteOptions23(services, options);
}

int Zentcvt23Main(Services& services, int argc, const char* const* argv) {
  if (auto exitCode = HandleProgramArguments(
          services.console, argc, argv, "zentcvt23",
          "Rewrites the options file Zentary.OPT of releases 2.0x to 2.2x in the\n"
          "version-230 layout that the current programs read.")) {
    return *exitCode;
  }
  return RunReportingErrors(services, [&] { RunConverter23(services); });
}

}  // namespace zentary
