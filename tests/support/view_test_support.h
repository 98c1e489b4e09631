#pragma once
// What the zentview tests share: the list files as zentary writes them, and checks that no
// byte of a file passes through a renderer as a control or as markup.

#include <string>
#include <string_view>

#include "compiler/compiler_state.h"
#include "compiler/report_files.h"
#include "shared/options.h"
#include "shared/user_table.h"
#include "support/list_fixture.h"
#include "support/rendered_output.h"
#include "support/scratch_directory.h"
#include "view/screen_grid.h"

namespace zentary::testing {

// Every list file of the fixture's options, written by zentary's own step.
inline void WriteReportFilesOf(ListFixture& f) {
  CompilerState state(f.test.services);
  state.options = f.options;
  state.users = f.users;
  state.PointWeights = f.weights;
  WriteReportFiles(state);
}

// A board in board/: the fixture's options and users in its options and data files, and
// every list file written into board/ beside them; the console then starts empty.
inline void WriteBoardOf(ListFixture& f) {
  OptionsRecord stored = f.options;
  stored.Version = kOptionsVersion;
  WriteFile("board/Zentary.OPT", FormatOptionsFile(stored));
  std::string data;
  for (int slot = 1; slot <= f.users.UserCount(); ++slot) {
    data += EncodeDiskUserRecord(f.users[slot]);
  }
  WriteFile("board/Zentary.DAT", data);
  f.options.OutputPath = "board\\";
  WriteReportFilesOf(f);
  f.test.console.Reset();
}

// The characters of every row of a screen, rows joined by "\n".
inline std::string ScreenText(const ScreenGrid& screen) {
  std::string text;
  for (std::size_t r = 0; r < screen.rows.size(); ++r) {
    for (const Cell& cell : screen.rows[r]) text.push_back(static_cast<char>(cell.character));
    if (r + 1 < screen.rows.size()) text += '\n';
  }
  return text;
}

// The text of the <pre> block of a page as a browser reads it: the block's own line end
// after <pre> dropped, the tags left out and the five entities turned back; empty (and the
// test failed) when a tag is not one of the renderer's spans.
std::string PreText(const std::string& page);

}  // namespace zentary::testing
