#pragma once
// The little that zentcvt20 needs of the full screen: a screen clear, lines written from the
// top, and the yes/no prompt at a place and in a colour. Kept apart so that tests drive the
// converter with a scripted screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_lock.h"

namespace zentary {

class ConverterScreen {
 public:
  virtual ~ConverterScreen() = default;
  // Clears the screen and puts the cursor at the top left corner.
  virtual void Clear() = 0;
  // Writes `text` at the cursor and moves the cursor to the start of the next row.
  virtual void WriteLine(std::string_view text) = 0;
  // Writes `question` at `row` and `column` (counted from 1) in text attribute `attribute`,
  // followed by the default answer in brackets, and waits for Y or N (either case) or Enter,
  // which takes the default. Returns true for yes.
  virtual bool AskYesNo(int row, int column, std::uint8_t attribute, std::string_view question,
                        bool defaultAnswer) = 0;
  // Writes `lines` at the foot of the screen, below the questions (the screen moves up as a
  // console's does when they reach the bottom), then "Press any key to end. ", and waits for
  // a key.
  virtual void ShowNote(const std::vector<std::string>& lines) = 0;
  // How the screen waits for the board lock that another program holds: it says so, and the
  // operator may give up. A screen that cannot show it gives up at once.
  virtual LockWaiting LockWaitingShown() {
    LockWaiting waiting;
    waiting.limit = std::chrono::milliseconds(0);
    return waiting;
  }
};

}  // namespace zentary
