/*
 * Draws the question once, then loops on ReadKey until a key settles the answer.
 */
#include "screen/yes_no_prompt.h"

#include <cctype>
#include <string>

#include "screen/keys.h"

namespace zentary {

bool YesNoPrompt(Screen& screen, std::string_view question, int row, int column, std::uint8_t attr,
                 char defaultLetter) {
  char fallback = static_cast<char>(std::toupper(static_cast<unsigned char>(defaultLetter)));
  std::string text(question);
  text += " [";
  text += fallback;
  text += "] ";
  screen.WriteAt(text, row, column, attr);
  screen.PlaceCursor(row, column + static_cast<int>(text.size()));
  for (;;) {
    int key = screen.ReadKey();
    // Any default letter other than Y or y makes Enter answer no.
    if (key == kKeyEnter) return fallback == 'Y';
    // std::toupper takes only unsigned char values and EOF, so larger key codes are skipped first.
    if (key >= 256) continue;
    int upper = std::toupper(key);
    if (upper == 'Y') return true;
    if (upper == 'N') return false;
  }
}

}  // namespace zentary
