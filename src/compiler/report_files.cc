#include "compiler/report_files.h"

#include "compiler/colours.h"
#include "compiler/single_list.h"
#include "compiler/triple_list.h"
#include "shared/text.h"

namespace zentary {

void WriteReportFiles(CompilerState& state) {
  const OptionsRecord& options = state.options;
  // A blank colour extension switches the colour files off; a set one is used as stored.
  const bool colourFiles = !TrimControls(options.AnsiExtension).empty();
  for (int id = 0; id < kListCount; ++id) {
    if (options.Lists[id].Number == 0) continue;
    // Emptying the strings before every plain file keeps escape sequences out of it.
    ClearColours(state);
    WriteSingleList(state, id, options.AsciiExtension);
    if (colourFiles) {
      BuildColours(state);
      WriteSingleList(state, id, options.AnsiExtension);
    }
  }
  for (int t = 1; t <= kTripleCount; ++t) {
    ClearColours(state);
    if (options.Triples[t - 1].Number == 0) continue;
    WriteTripleList(state, t, options.AsciiExtension);
    if (colourFiles) {
      BuildColours(state);
      WriteTripleList(state, t, options.AnsiExtension);
    }
  }
}

}  // namespace zentary
