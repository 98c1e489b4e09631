#pragma once
// zentinst driven in tmux by scripts of steps: the keys of a step are sent, then the screen
// must show the step's text before the next step goes. The walks that many tests share (past
// the title to the menu, into the user editor, out of it with the records saved, the quit)
// are written here once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tmux_session.h"

namespace zentary::testing {

// One step: tmux key names separated by blanks ("Enter", "C-y", "e"; a word that names no
// key goes as its characters), none for a step that only waits, then the text the screen
// must show (none: the next step goes at once).
struct ScriptStep {
  std::string keys;
  std::string waitFor;
};
using Script = std::vector<ScriptStep>;

// Runs `script` in `tmux`; fails with the screen at the first text that does not show.
inline ::testing::AssertionResult RunScript(TmuxSession& tmux, const Script& script) {
  for (const ScriptStep& step : script) {
    if (!step.keys.empty()) tmux.Keys(step.keys);
    if (!step.waitFor.empty() && !tmux.WaitFor(step.waitFor)) {
      return ::testing::AssertionFailure()
             << "the screen never showed \"" << step.waitFor << "\":\n"
             << tmux.Screen();
    }
  }
  return ::testing::AssertionSuccess();
}

// From the start to the main menu, past the title's "Press ENTER".
inline const Script kToTheMenu = {{"", "Press ENTER to continue."}, {"Enter", "Edit user records"}};
// From the menu into the user editor's picker.
inline const Script kIntoTheEditor = {{"e", "Use arrow keys to select.  Then press <ENTER>."}};
// From a record of the editor back to the menu, the records saved.
inline const Script kSaveTheRecords = {
    {"Escape", "Use arrow keys to select."},
    {"Escape", "Is it OK to make changes to the disk file?  [N]"},
    {"y", "Quit program"}};
// From the menu to the end of the program.
inline const Script kQuit = {{"q", "Are you ready to quit?"}, {"y", ""}};

}  // namespace zentary::testing
