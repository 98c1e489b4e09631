/*
 * Draws the main menu and runs the chosen screen, again and again until QuitRequested is set.
 * MainLoop clears the screen before RunMainMenu draws on it, hands a chosen entry to RunMenuEntry
 * and just draws afresh after Esc. The item texts and the function table share one order, so a new
 * entry needs the same place in both.
 */
#include "config/menu_loop.h"

#include "config/menu_entries.h"
#include "config/prompts.h"

namespace zentary {

const std::vector<std::string>& MainMenuItems() {
  static const std::vector<std::string> items = {
      " General options (board name & paths)",
      " Category options (calls, etc) ",
      " Point list options (best users, etc)",
      " Triple list options (any 3 lists)",
      " ANSI color selection",
      " Edit user records",
      " Purge deleted users from Zentary data file",
      " List user records on printer",
      " Quit program",
  };
  return items;
}

int RunMainMenu(InstallState& state) {
  Screen& screen = state.screen;
  screen.WriteCentred("Main menu", 5, kHelpAttr);
  screen.WriteCentred("Use first letter or arrow keys to select.  Then press <ENTER>.", 20,
                      kHelpAttr);
  PickList menu;
  menu.frame = ScreenRect{18, 7, 63, 17};
  menu.columns = 1;
  menu.colours = state.attributes.PickColours;
  menu.items = MainMenuItems();
  // The highlight goes in here and is stored back after the run, after Esc too, so the next visit
  // starts where this one ended.
  menu.highlighted = state.MenuChoice;
  PickOutcome outcome = RunPickList(screen, menu);
  if (outcome == PickOutcome::kCannotOpen) {
    screen.WriteLine("\a Unable to run main menu pick window!");
    PressEnterPrompt(state);
    // Leaves MainLoop as well; RunZentinstToExitCode catches it and closes the screen.
    throw HaltProgram{0};
  }
  state.MenuChoice = menu.highlighted;
  return outcome == PickOutcome::kChosen ? menu.highlighted : 0;
}

void RunMenuEntry(InstallState& state, int entry) {
  // One screen per entry; entries 6 to 8 live in their own files like the others.
  static void (*const kEntries[kMenuEntries])(InstallState&) = {
      GeneralOptionsScreen, CategoryListScreen, PointListScreen,  TripleListScreen, ColourScreen,
      UserRecordEditor,     PurgeDeletedUsers,  PrintUserListing, QuitQuestion,
  };
  // Entries count from 1 and the table from 0: entry 9 runs kEntries[8], QuitQuestion. Other
  // numbers do nothing.
  if (entry >= 1 && entry <= kMenuEntries) kEntries[entry - 1](state);
}

void MainLoop(InstallState& state) {
  while (!state.QuitRequested) {
    state.screen.ClearScreen();
    state.screen.WriteCentred(
        std::string("Zentary Installation Program version ") + kInstallVersionText, 1, kTitleAttr);
    int entry = RunMainMenu(state);
    if (entry != 0) RunMenuEntry(state, entry);
  }
}

}  // namespace zentary
