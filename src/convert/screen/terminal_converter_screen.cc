#include "convert/screen/kit_converter_screen.h"

#include "screen/terminal_backend.h"

namespace zentary {

namespace {

// Owns the terminal and the screen drawn on it; members go in reverse, so the terminal is
// restored last.
class TerminalConverterScreen : public ConverterScreen {
 public:
  TerminalConverterScreen() : screen_(terminal_), kit_(screen_) {}
  void Clear() override { kit_.Clear(); }
  void WriteLine(std::string_view text) override { kit_.WriteLine(text); }
  bool AskYesNo(int row, int column, std::uint8_t attribute, std::string_view question,
                bool defaultAnswer) override {
    return kit_.AskYesNo(row, column, attribute, question, defaultAnswer);
  }
  void ShowNote(const std::vector<std::string>& lines) override { kit_.ShowNote(lines); }

 private:
  TerminalBackend terminal_;
  Screen screen_;
  KitConverterScreen kit_;
};

}  // namespace

std::unique_ptr<ConverterScreen> OpenTerminalConverterScreen() {
  return std::make_unique<TerminalConverterScreen>();
}

}  // namespace zentary
