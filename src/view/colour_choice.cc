#include "view/colour_choice.h"

namespace zentary {

std::optional<ColourChoice> ParseColourChoice(std::string_view when) {
  if (when == "auto") return ColourChoice::kAuto;
  if (when == "always") return ColourChoice::kAlways;
  if (when == "never") return ColourChoice::kNever;
  return std::nullopt;
}

bool ShowsColours(ColourChoice choice, bool terminal, const std::optional<std::string>& noColor) {
  switch (choice) {
    case ColourChoice::kAlways: return true;
    case ColourChoice::kNever: return false;
    case ColourChoice::kAuto: break;
  }
  // An empty NO_COLOR counts as not set; the option given on the command line outranks it.
  return terminal && (!noColor || noColor->empty());
}

}  // namespace zentary
