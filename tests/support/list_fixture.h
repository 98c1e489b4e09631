#pragma once
// What the list writer tests share: the options, the user table and the point weights of a
// list over a scratch directory, users added by their counters, the list files written as
// zentary writes them, and texts written in UTF-8 turned into the code page 437 bytes of the
// list files.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/colours.h"
#include "lists/list_appearance.h"
#include "lists/list_layout.h"
#include "lists/ranking.h"
#include "lists/single_list.h"
#include "lists/triple_list.h"
#include "shared/board_user_file.h"
#include "shared/options.h"
#include "shared/output_file.h"
#include "shared/user_table.h"
#include "support/board_user_records.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"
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

// The lists of a fresh scratch directory with the default options and weights, written plain
// until `appearance` is set.
struct ListFixture {
  ScratchDirectory dir;
  TestServices test;
  OptionsRecord options = DefaultOptions();
  UserTable users;
  std::array<std::int32_t, kCategoryCount> weights = PointWeightsOf(options);
  ListAppearance appearance;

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
    return users.Append(user);
  }
  // Sets every weight to 0 but the given ones.
  void Weights(std::array<std::int32_t, kCategoryCount> w) { weights = w; }
  // The colour files' strings from the current options, or (`on` false) the plain files' none.
  void Colours(bool on = true) { appearance = on ? ColourAppearance(options) : ListAppearance{}; }

  // The user's points with the current weights.
  std::int32_t Points(int slot) const { return UserPoints(users.Slot(slot), weights); }
  // Ranks list `id` as zentary does: a newest-users list reads the board user file first.
  void Rank(int id, int count, RankTable& table) {
    RankUsers(Source(id == kNewestUsers ? ReadNewest(count) : 0), id, count, table);
  }
  // Writes single list `id` (triple list `t`) to its file with `extension`, as zentary does.
  void WriteSingle(int id, const std::string& extension) {
    const ListSettings& list = options.Lists[id];
    const int read = id == kNewestUsers ? ReadNewest(list.Number) : 0;
    OutputFile file(test.services, ListFileName(options, list.FileName, extension));
    WriteSingleList(file, options, Source(read), id, appearance);
    file.Commit();
  }
  void WriteTriple(int t, const std::string& extension) {
    const TripleSettings& triple = options.Triples[t - 1];
    int read = 0;
    for (int id : triple.Categories) {
      if (id == kNewestUsers) read = ReadNewest(triple.Number);
    }
    OutputFile file(test.services, ListFileName(options, triple.FileName, extension));
    WriteTripleList(file, options, Source(read), t, appearance);
    file.Commit();
  }

 private:
  RankSource Source(int newestRead) const { return RankSource{users, weights, newestRead}; }
  int ReadNewest(int count) {
    return ReadNewestUsers(test.services, options, users, ListCapacity(kNewestUsers, count));
  }
};

}  // namespace zentary::testing
