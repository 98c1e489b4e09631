#include "convert/screen/kit_converter_screen.h"

#include "board/board_lock.h"
#include "screen/lock_waiting_screen.h"
#include "screen/yes_no_prompt.h"

namespace zentary {

namespace {

constexpr std::uint8_t kTextAttribute = MakeAttr(kLightGrey, kBlack);

}  // namespace

void KitConverterScreen::Clear() {
  screen_.FullWindow();
  screen_.SetTextAttr(kTextAttribute);
  screen_.ClearScreen();
  screen_.Present();
}

void KitConverterScreen::WriteLine(std::string_view text) {
  // Set for each line, since a question may have been drawn in another attribute before.
  screen_.SetTextAttr(kTextAttribute);
  screen_.WriteLine(text);
}

bool KitConverterScreen::AskYesNo(int row, int column, std::uint8_t attribute,
                                  std::string_view question, bool defaultAnswer) {
  return YesNoPrompt(screen_, question, row, column, attribute, defaultAnswer ? 'Y' : 'N');
}

void KitConverterScreen::ShowNote(const std::vector<std::string>& lines) {
  screen_.SetTextAttr(kTextAttribute);
  // Starting on the bottom row makes each line push the screen up, which keeps the questions above
  // the note.
  screen_.MoveCursor(kScreenRows, 1);
  for (const std::string& line : lines) screen_.WriteLine(line);
  screen_.Write("Press any key to end. ");
  screen_.ReadKey();
}

LockWaiting KitConverterScreen::LockWaitingShown() {
  return WaitingOnScreen(screen_, {kWaitingForLockText, "", "Press <ESC> to give up."},
                         kTextAttribute);
}

}  // namespace zentary
