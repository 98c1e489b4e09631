#include "support/node_logs.h"

#include <algorithm>

#include "shared/options.h"
#include "shared/user_table.h"
#include "support/call_text.h"
#include "support/options_without_lists.h"

namespace zentary::testing {

std::string CallMaker::Calls(int count) {
  static const char* const kNames[] = {"John Smith", "mary rossi", "Hans M\x81ller", "Ann Berg",
                                       "Olga Novak", "Tom Evans",  "Yuki Tanaka",    "Bob Larsen"};
  std::string text;
  for (int i = 0; i < count; ++i) {
    // The bound is the number of entries in kNames; change both together.
    int caller = Below(8);
    // The user number follows from the name, so a returning caller keeps it: John Smith is 3, Bob
    // Larsen 10.
    std::vector<std::string> lines = {"-------------------- Monday 03-04-91 --------------------",
                                      LogOnLine(" 14:02 ", kNames[caller], "1", " 2400 BAUD"),
                                      UserNumberLine(" 14:02 User number is", caller + 3)};
    for (int m = Below(3); m > 0; --m) lines.push_back(" 14:05 Message left to ALL");
    for (int d = Below(3); d > 0; --d) lines.push_back(" 14:06 Downloaded GAME.ZIP");
    if (Below(4) == 0) lines.push_back(" 14:07 Uploaded NEWS.ZIP");
    if (Below(3) == 0) lines.push_back(" 14:08 * Door opened: TRADEWARS");
    lines.push_back(Below(6) == 0 ? " 14:30 Carrier lost" : " 14:30 Logged off normally");
    text += CrLfJoined(lines);
  }
  return text;
}

std::vector<std::string> SortedRecords(const std::string& dataFile) {
  std::vector<std::string> records;
  // Only whole records are taken: a file of two and a half records gives two.
  for (std::size_t at = 0; at + kDiskUserRecordSize <= dataFile.size(); at += kDiskUserRecordSize) {
    records.push_back(dataFile.substr(at, kDiskUserRecordSize));
  }
  // Sorting lets two data files compare equal when they hold the same records in a different
  // order.
  std::sort(records.begin(), records.end());
  return records;
}

std::string NodeBoardOptionsFile() {
  OptionsRecord options = OptionsWithoutLists();
  options.ActivityLogPath = "node1\\";
  return FormatOptionsFile(options);
}

}  // namespace zentary::testing
