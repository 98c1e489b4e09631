/*
 * Writes the title and the keypress pause that the program's screens share; both leave the text
 * colour yellow.
 */
#include "config/prompts.h"

#include <string>

#include "shared/error_log.h"

namespace zentary {

void PressEnterPrompt(InstallState& state) {
  Screen& screen = state.screen;
  SoundAlarm(state.services);
  screen.MoveCursor(25, 29);
  screen.ClearToEndOfLine();
  screen.SetTextColour(kHelpColour);
  screen.Write("Press ENTER to continue. ");
  // Put back before the wait, so that text written after the pause does not come out in the help
  // colour.
  screen.SetTextColour(kTextColour);
  screen.ReadKey();
}

std::string TitleLine() {
  return std::string("Zentary - Zentary lists, version ") + kInstallVersionText;
}

void ShowTitle(InstallState& state) {
  Screen& screen = state.screen;
  screen.ClearScreen();
  screen.SetTextColour(kTextColour);
  screen.WriteLine(TitleLine());
  screen.WriteLine();
}

}  // namespace zentary
