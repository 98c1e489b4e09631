#include "view/screen_file.h"

#include <cerrno>

#include "platform/input_file.h"
#include "shared/text_reader.h"
#include "view/ansi_interpreter.h"

namespace zentary {

namespace {

ScreenGrid ReadScreen(InputFile& file) {
  AnsiInterpreter interpreter;
  char block[64 * 1024];
  bool first = true;
  while (std::size_t got = file.Read(block, sizeof block)) {
    std::string_view bytes(block, got);
    // A list file that a Windows editor saved may begin with a byte order mark.
    if (first) bytes.remove_prefix(ByteOrderMarkLength(bytes));
    first = false;
    interpreter.Feed(bytes);
    if (interpreter.screen().rowsLeftOut) break;  // the rest would be left out anyway
  }
  file.Close();
  return interpreter.screen();
}

// The look at a name takes a symbolic link loop for no file; its open tells them apart.
bool IsSymbolicLinkLoop(FileSystem& files, const std::string& name) {
  std::unique_ptr<ReadableFile> unread;
  return files.OpenForReading(files.Resolve(name), &unread) == ELOOP;
}

// Standard input is read to its end, or up to the rows kept, as a file is.
ScreenGrid ReadStandardInput(Console& console) {
  AnsiInterpreter interpreter;
  char block[64 * 1024];
  while (std::size_t got = console.ReadInput(block, sizeof block)) {
    interpreter.Feed(std::string_view(block, got));
    if (interpreter.screen().rowsLeftOut) break;
  }
  return interpreter.screen();
}

ScreenGrid ReadScreenOf(FileSystem& files, const std::string& name) {
  FileKind found = FileKind::kMissing;
  if (std::unique_ptr<InputFile> file = OpenOrdinaryFile(files, name, &found)) {
    return ReadScreen(*file);
  }
  if (found != FileKind::kMissing || IsSymbolicLinkLoop(files, name)) {
    throw NotAnOrdinaryFile{name};
  }
  // Nothing stands at the name: the run-time error of every program that finds no file.
  InputFile file(files, name);
  return ReadScreen(file);
}

}  // namespace

ScreenGrid ReadScreenFile(Services& services, const std::string& name) {
  const bool standardInput = name == kStandardInputName;
  ScreenGrid screen = standardInput ? ReadStandardInput(services.console)
                                    : ReadScreenOf(services.files, name);
  if (screen.rowsLeftOut) {
    services.console.WriteError("zentview: " + (standardInput ? BaseName(name) : name) +
                                " has more than " + std::to_string(kMaxScreenRows) +
                                " rows; the rest is left out\n");
  }
  return screen;
}

std::string BaseName(const std::string& name) {
  if (name == kStandardInputName) return "standard input";
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace zentary
