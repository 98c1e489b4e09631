#include "config/user_record_editor.h"

#include "config/editing_lock.h"
#include "config/menu_entries.h"
#include "config/prompts.h"
#include "screen/entry_screen.h"
#include "screen/pick_list.h"
#include "screen/yes_no_prompt.h"
#include "shared/error_log.h"
#include "shared/user_sorts.h"
#include "text/text.h"

namespace zentary {

namespace {

constexpr int kPromptColumn = 5;
constexpr int kFieldColumn = 22;
constexpr std::size_t kPickedNameWidth = 25;

// The record screen, its fields bound to `buffer`, which must outlive it.
EntryScreen BuildRecordScreen(const InstallState& state, UserStatRecord& buffer) {
  EntryScreen entry;
  entry.colours = EntryColoursOf(state.attributes);
  entry.beepOnError = true;
  int name = AddTextField(entry, {"Name:", 7, kPromptColumn, 7, kFieldColumn},
                          static_cast<int>(kUserNameLength), buffer.Name);
  // Shown but not editable: the paging relies on the table staying in name order, which a changed
  // name could break.
  entry.fields[static_cast<std::size_t>(name)].isProtected = true;
  AddYesNoField(entry, {"Include in stats", 9, kPromptColumn, 9, kFieldColumn}, "!",
                buffer.Include);
  struct Counter {
    const char* prompt;
    int row;
    // A reference, so that the field is bound to the counter in the buffer and not to a copy in
    // this array, which ends with the function.
    std::uint16_t& value;
  };
  const Counter counters[] = {
      {"Calls:", 11, buffer.Calls},
      {"Messages:", 12, buffer.Messages},
      {"Uploads:", 13, buffer.Uploads},
      {"Downloads:", 14, buffer.Downloads},
      {"Doors opened:", 15, buffer.DoorsOpened},
      {"Carrier drops:", 16, buffer.CarrierDrops},
      {"Security viol.:", 17, buffer.SecurityViolations},
  };
  for (const Counter& c : counters) {
    AddUnsignedField(entry, {c.prompt, c.row, kPromptColumn, c.row, kFieldColumn}, "99999", 0,
                     65535, c.value);
  }
  return entry;
}

}  // namespace

int PickUserColumns(int items) {
  // 21 users take two columns and 41 take three; three names of 25 characters need 75 of the
  // frame's 80 columns.
  if (items <= 20) return 1;
  if (items <= 40) return 2;
  return 3;
}

PickedUser PickUser(InstallState& state, int first, int last) {
  Screen& screen = state.screen;
  UserTable& users = state.users;
  // Must come before the names are collected, since the slot returned is a position in this order.
  SortByName(state.services.console, users, users.UserCount());
  screen.ClearScreen();
  screen.WriteCentred("Use arrow keys to select.  Then press <ENTER>.", 1, kHelpAttr);
  screen.SetTextColour(kTextColour);

  PickList picker;
  picker.frame = ScreenRect{1, 2, 80, 24};
  picker.colours = state.attributes.PickColours;
  for (int slot = first; slot <= last; ++slot) {
    picker.items.push_back(Cut(users[slot].Name, kPickedNameWidth));
  }
  picker.columns = PickUserColumns(static_cast<int>(picker.items.size()));
  picker.highlighted = 1;
  PickOutcome outcome = RunPickList(screen, picker);
  if (outcome == PickOutcome::kCannotOpen) {
    screen.WriteLine("\a Unable to run pick window!");
    PressEnterPrompt(state);
    throw HaltProgram{0};
  }
  PickedUser picked;
  picked.PickAbandoned = outcome != PickOutcome::kChosen;
  // The highlight counts from 1 within the list: item 5 is slot 5 when first is 1, and would be
  // slot 7 when first is 3.
  picked.slot = first + picker.highlighted - 1;
  return picked;
}

void RecordScreenHelp(Screen& screen) {
  screen.WriteLine("<INSERT> will switch the mode.");
  screen.WriteLine("Use arrow keys, <BACKSPACE>, <DELETE>, etc. to edit.");
  screen.WriteLine("Press <CTRL-ENTER> to accept changes, or <ESC> to abandon changes.");
  screen.WriteLine("Use <PAGE UP> or <PAGE DOWN> to scroll through records.");
}

void UserRecordEditor(InstallState& state) {
  // Held until the editor is left, so that no run compiles calls into a table being edited.
  BoardLock lock;
  if (!LockBoardForEditing(state, lock)) return;
  Screen& screen = state.screen;
  UserTable& users = state.users;
  bool RecordsChanged = false;
  UserStatRecord EditBuffer;
  EntryScreen recordScreen = BuildRecordScreen(state, EditBuffer);
  screen.ClearScreen();

  for (;;) {
    PickedUser picked = PickUser(state, 1, users.UserCount());
    screen.ClearScreen();
    RecordScreenHelp(screen);
    if (picked.PickAbandoned) break;
    int CurrentSlot = picked.slot;
    for (bool backToPicker = false; !backToPicker;) {
      EditBuffer = users[CurrentSlot];
      switch (RunEntryScreen(screen, recordScreen)) {
        case EntryExit::kPageDown:
          if (CurrentSlot < users.UserCount()) {
            ++CurrentSlot;
          } else {
            SoundAlarm(state.services);
          }
          break;
        case EntryExit::kPageUp:
          if (CurrentSlot > 1) {
            --CurrentSlot;
          } else {
            SoundAlarm(state.services);
          }
          break;
        case EntryExit::kAccept:
          RecordsChanged = true;
          EditBuffer.Name = PadRight(Cut(EditBuffer.Name, kUserNameLength), kUserNameLength);
          users[CurrentSlot] = EditBuffer;
          break;
        case EntryExit::kEscape: backToPicker = true; break;
      }
    }
  }

  screen.ClearScreen();
  if (RecordsChanged && YesNoPrompt(screen, "Is it OK to make changes to the disk file? ", 22, 1,
                                    kQuestionAttr, 'N')) {
    SortByCallsIfNeeded(state.services.console, users);
    SaveUserTable(state.services, users, true, lock);
  }
}

}  // namespace zentary
