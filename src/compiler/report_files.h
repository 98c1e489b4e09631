#pragma once
// Writes every enabled list file, plain and in colour, after a run that compiled calls.

#include "compiler/compiler_state.h"

namespace zentary {

void WriteReportFiles(CompilerState& state);

}  // namespace zentary
