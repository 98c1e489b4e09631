#pragma once
// One run of zentcvt20: the screen text, the two questions, and on the operator's say-so the
// options file of release 1.5x and the data file of release 1.x brought to release 2.0.

#include <functional>
#include <memory>

#include "convert/converter_screen.h"
#include "platform/services.h"

namespace zentary {

// Row, column and text attribute (yellow on black) of the two questions.
inline constexpr int kOptionsQuestionRow = 22;
inline constexpr int kDataQuestionRow = 24;
inline constexpr int kQuestionColumn = 1;
inline constexpr std::uint8_t kQuestionAttribute = 14;

// The run itself; throws RunError when a file operation fails or an old file holds input
// that release 1.x did not write, or when the operator gave up waiting for the board lock.
// Returns true when the files were converted without the lock, which this file system
// cannot take.
bool RunConverter20(Services& services, ConverterScreen& screen);

// Starts the full screen; dropping it restores the terminal.
using ScreenOpener = std::function<std::unique_ptr<ConverterScreen>()>;

// Runs zentcvt20 with its arguments and returns the exit code. The screen is opened only when
// the program runs (not for --help or --version) and closed again before the run-time error
// line, if any, goes to the console.
int Zentcvt20Main(Services& services, int argc, const char* const* argv,
                  const ScreenOpener& openScreen);

}  // namespace zentary
