#pragma once
// The ANSI sequences of the colour list files, put into the ListAppearance strings.

#include "compiler/compiler_state.h"

namespace zentary {

// Fills the ten ListAppearance strings from the colour options (an index outside 0 to 15 uses
// its low four bits): erase display, background, the five foregrounds, credit and closing.
void BuildColours(CompilerState& state);

// Empties the ten ListAppearance strings, so that the writers produce the plain files.
void ClearColours(CompilerState& state);

}  // namespace zentary
