#pragma once
// The ANSI sequences of the colour list files, made from the colour options.

#include "lists/list_appearance.h"
#include "shared/options.h"

namespace zentary {

// The ten ListAppearance strings of the colour files (an index outside 0 to 15 uses its low
// four bits): erase display, background, the five foregrounds, credit and closing. The plain
// files take an empty ListAppearance.
ListAppearance ColourAppearance(const OptionsRecord& options);

}  // namespace zentary
