#pragma once
// The yes/no question answered with one key.

#include <cstdint>
#include <string_view>

#include "screen/screen.h"

namespace zentary {

// Writes the question followed by " [", the default letter and "] " at the given position in
// `attr`, leaving the cursor behind it; then reads keys, upper-cased, ignoring all but Y, N
// and Enter (which answers the default). The answer is not shown. True for Y.
bool YesNoPrompt(Screen& screen, std::string_view question, int row, int column, std::uint8_t attr,
                 char defaultLetter);

}  // namespace zentary
