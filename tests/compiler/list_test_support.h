#pragma once
// What the list writer tests share: a run state over a scratch directory, users added by their
// counters, a board user file of chosen records, and texts written in UTF-8 turned into the
// code page 437 bytes of the list files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler_state.h"
#include "support/board_user_records.h"
#include "support/scratch_directory.h"
#include "text/cp437.h"

namespace zentary::testing {

// The code page 437 bytes of a UTF-8 text (box characters and the like).
inline std::string Cp437(std::string_view utf8) { return Utf8ToCp437(utf8); }

// Lines joined with CR LF after each.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The counters of a user, in category order.
struct Counts {
  std::uint16_t calls = 0, messages = 0, uploads = 0, downloads = 0, doors = 0, drops = 0,
                violations = 0;
};

// A run state in a fresh scratch directory with the default options and weights.
struct ListFixture {
  ScratchDirectory dir;
  TestServices test;
  CompilerState state{test.services};

  ListFixture() {
    state.options = DefaultOptions();
    for (int k = 0; k < kCategoryCount; ++k) state.PointWeights[k] = state.options.Lists[k].Points;
  }

  UserStatRecord& AddUser(const std::string& name, Counts c, bool include = true) {
    UserStatRecord user;
    user.Name = name;
    user.Calls = c.calls;
    user.Messages = c.messages;
    user.Uploads = c.uploads;
    user.Downloads = c.downloads;
    user.DoorsOpened = c.doors;
    user.CarrierDrops = c.drops;
    user.SecurityViolations = c.violations;
    user.Include = include;
    return state.users.Append(user);
  }
  // Sets every weight to 0 but the given ones.
  void Weights(std::array<std::int32_t, kCategoryCount> weights) { state.PointWeights = weights; }
};

}  // namespace zentary::testing
