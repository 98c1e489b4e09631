#pragma once
// The colour selection screen of the ANSI list files: a sample drawn in the chosen colours and
// one key per change.

#include "config/install_state.h"

namespace zentary {

// Draws the 73-column sample on rows 1 to 7 in the colours of the options.
void DrawColourSample(Screen& screen, const OptionsRecord& options);

// Applies a key of the colour screen: b/B steps the background up/down within 0 to 7; f, h,
// i, l, n, v step their colour up within 0 to 15 and the capitals step it down. A result
// above the range becomes 0, one below 0 becomes the top of the range. False for any other
// key (nothing changes).
bool ApplyColourKey(OptionsRecord& options, int key);

}  // namespace zentary
