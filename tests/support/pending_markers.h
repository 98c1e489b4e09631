#pragma once
// Puts a compile's pending resume markers in place without the rest of the run's commit, for
// tests and fuzz targets that compile a log and then read the markers back.

#include <memory>

#include "compiler/compiler_state.h"
#include "shared/output_file.h"

namespace zentary::testing {

inline void CommitPendingMarkers(CompilerState& state) {
  for (std::unique_ptr<OutputFile>* pending : {&state.pendingMarker, &state.pendingFurtherMarker}) {
    if (*pending) (*pending)->Commit();
    pending->reset();
  }
}

}  // namespace zentary::testing
