#pragma once
// The converter's screen drawn with the screen kit: on a kit Screen (headless in tests), or on
// the terminal, which it restores when it is dropped.

#include <memory>

#include "convert/converter_screen.h"
#include "screen/screen.h"

namespace zentary {

class KitConverterScreen : public ConverterScreen {
 public:
  explicit KitConverterScreen(Screen& screen) : screen_(screen) {}
  void Clear() override;
  void WriteLine(std::string_view text) override;
  bool AskYesNo(int row, int column, std::uint8_t attribute, std::string_view question,
                bool defaultAnswer) override;
  void ShowNote(const std::vector<std::string>& lines) override;
  // The wait shown in the middle of the screen; Esc gives up.
  LockWaiting LockWaitingShown() override;

 private:
  Screen& screen_;
};

// Puts the terminal into full-screen mode for the converter; dropping the screen gives the
// terminal back. Throws std::runtime_error when there is no terminal to drive.
std::unique_ptr<ConverterScreen> OpenTerminalConverterScreen();

}  // namespace zentary
