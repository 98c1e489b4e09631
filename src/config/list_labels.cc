/*
 * Turns list numbers into labels and steps a category through the first ten of them; the label
 * returned belongs to the value just stored.
 */
#include "config/list_labels.h"

namespace zentary {

std::string ListLabel(int listId) {
  static const char* const kLabels[] = {
      "Calls",        "Messages",      "Uploads",         "Downloads",
      "Doors opened", "Carrier drops", "Security errors", "Newest users",
      "Top users",    "Bottom users",  "All users",
  };
  if (listId < 0 || listId > 10) return "";
  return kLabels[listId];
}

std::string CycleCategory(std::int8_t& value, int step) {
  if (step > 0) {
    // A stored 10 rejoins the cycle: +1 gives 0, -1 gives 9.
    value = value >= 9 ? 0 : static_cast<std::int8_t>(value + 1);
  } else if (step < 0) {
    value = value <= 0 ? 9 : static_cast<std::int8_t>(value - 1);
  }
  return ListLabel(value);
}

}  // namespace zentary
