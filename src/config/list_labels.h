#pragma once
// The labels of the eleven single lists on the option screens, and the stepping of a triple
// list's category through them.

#include <cstdint>
#include <string>

namespace zentary {

// The label of a ListId (0 to 10), at most 15 characters; blank for any other value.
std::string ListLabel(int listId);

// Steps a category by +1 (9 or more becomes 0), -1 (0 or less becomes 9) or 0 (unchanged)
// and returns the label of the new value. Values cycle through 0 to 9: "All users" (10) is
// never offered.
std::string CycleCategory(std::int8_t& value, int step);

}  // namespace zentary
