#pragma once
// A list file read onto the screen.

#include <string>

#include "platform/file_system.h"
#include "platform/services.h"
#include "view/screen_grid.h"

namespace zentary {

// Thrown where a FIFO, a device, a directory or a symbolic link loop stands under a list
// file's name: none is a list to read, and a FIFO or a device would wait for a writer or
// never end.
struct NotAnOrdinaryFile {
  std::string name;
};

// The name that stands for standard input, as filters take it.
inline constexpr const char* kStandardInputName = "-";

// Reads the file `name` (standard input for "-") through the ANSI interpreter, a block at a
// time, and says on standard error when the file goes on past the rows kept. A failed open or
// read is the run-time error report (a name where nothing stands is error 2), and anything
// that stands there but an ordinary file is NotAnOrdinaryFile.
ScreenGrid ReadScreenFile(Services& services, const std::string& name);

// The last part of a file name (after its last "/" or "\"); "standard input" for "-".
std::string BaseName(const std::string& name);

}  // namespace zentary
