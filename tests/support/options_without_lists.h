#pragma once
// The options of a test board that writes no list file: the default options of this release
// with every single and triple list off.

#include "shared/options.h"

namespace zentary::testing {

inline OptionsRecord OptionsWithoutLists() {
  OptionsRecord options = DefaultOptions();
  options.Version = kOptionsVersion;
  for (ListSettings& list : options.Lists) list.Number = 0;
  for (TripleSettings& triple : options.Triples) triple.Number = 0;
  return options;
}

}  // namespace zentary::testing
