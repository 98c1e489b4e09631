#pragma once
// The board and the run that the tests of file replacement share: a small board whose lists
// are written, and a zentary run on it through a given file system.

#include <filesystem>

#include "compiler/compiler_run.h"
#include "shared/options.h"
#include "support/board_fixture.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {

// Runs zentary in the current directory through `files`; returns its exit code.
inline int RunZentary(FileSystem& files) {
  TestServices t(files);
  const char* argv[] = {"zentary"};
  return ZentaryMain(t.services, 1, argv);
}

// Writes the options, the board's log and user file and the lists' directory.
inline void WriteBoard() {
  WriteFile("Zentary.OPT", FormatOptionsFile(BoardOptions()));
  std::filesystem::create_directories("board");
  std::filesystem::create_directories("lists");
  WriteFile("board/USERFILE.DAT", BoardUserFile({{"John Smith", 12}, {"Ann Berg", 4}}));
  WriteFile("board/ACTIVITY.LOG", GeneratedLog(3, 12, 6));
}

}  // namespace zentary::testing
