#pragma once
// The ten strings the list writers put at fixed places: empty for the plain files, ANSI
// sequences for the colour files (see ColourAppearance).

#include <string>

namespace zentary {

struct ListAppearance {
  std::string ClearScreen;
  std::string Background;
  std::string Frame;
  std::string Heading;
  std::string Integer;
  std::string Name;
  std::string Value;
  std::string Legend;
  std::string Credit;
  std::string Closing;
};

}  // namespace zentary
