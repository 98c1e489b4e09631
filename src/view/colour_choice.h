#pragma once
// Whether zentview colours what it shows: as terminal tools that colour do, a terminal by
// default and nothing else, unless asked otherwise.

#include <optional>
#include <string>
#include <string_view>

namespace zentary {

enum class ColourChoice { kAuto, kAlways, kNever };

// The choice a --color=WHEN names ("auto", "always" or "never"); nothing for another word.
std::optional<ColourChoice> ParseColourChoice(std::string_view when);

// True when the output gets colours: always or never as asked; by default only on a terminal,
// and not when the variable NO_COLOR is set and not empty (`noColor` is its value, or nothing
// when it is not set).
bool ShowsColours(ColourChoice choice, bool terminal, const std::optional<std::string>& noColor);

}  // namespace zentary
