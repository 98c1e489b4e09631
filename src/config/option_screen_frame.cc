#include "config/option_screen_frame.h"

#include "config/list_name_refusal.h"
#include "shared/options.h"

namespace zentary {

void OptionScreenHelp(InstallState& state) {
  Screen& screen = state.screen;
  screen.ClearScreen();
  screen.SetTextColour(kTextColour);
  screen.WriteLine("Use arrow keys, <Backspace>, <ENTER>, etc to edit.");
  screen.WriteLine("Use <BACKSPACE> to clear out numbers.  Then enter \"calculator-style\".");
  screen.WriteLine("Press <CTRL-ENTER> to save this screen of options, or press <ESC> to exit.");
}

EntryScreen NewOptionEntryScreen(const InstallState& state) {
  EntryScreen entry;
  entry.colours = EntryColoursOf(state.attributes);
  entry.beepOnError = true;
  entry.messageRow = 4;  // free on every option screen, below the help lines
  return entry;
}

void RunOptionScreen(InstallState& state, EntryScreen& entry) {
  RefuseBoardFileNames(state, entry);
  if (RunEntryScreen(state.screen, entry) == EntryExit::kAccept) {
    SaveOptions(state.services, state.options);
  }
}

}  // namespace zentary
