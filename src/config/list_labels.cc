#include "config/list_labels.h"

#include "shared/catalogue.h"

namespace zentary {

namespace {
// The last list a triple list's column may show: every list but the all users'.
constexpr std::int8_t kLastOffered = kAllUsers - 1;
}  // namespace

std::string ListLabel(int listId) {
  if (listId < 0 || listId >= kListCount) return "";
  return kListRows[listId].label;
}

std::string CycleCategory(std::int8_t& value, int step) {
  if (step > 0) {
    value = value >= kLastOffered ? 0 : static_cast<std::int8_t>(value + 1);
  } else if (step < 0) {
    value = value <= 0 ? kLastOffered : static_cast<std::int8_t>(value - 1);
  }
  return ListLabel(value);
}

}  // namespace zentary
