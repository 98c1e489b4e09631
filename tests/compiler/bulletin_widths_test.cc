// Every bulletin's box is one width from its top line to its bottom line, in the plain and in
// the colour file: a line that juts out shows as a broken border on the caller's screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/report_files.h"
#include "lists/list_targets.h"
#include "lists/period_bulletins.h"
#include "lists/period_requests.h"
#include "shared/calendar.h"
#include "support/list_fixture.h"
#include "support/users.h"

namespace zentary::testing {
namespace {

// The columns each line of a box takes on the screen: the ANSI sequences left out.
std::vector<std::size_t> BoxLineWidths(const std::string& bytes) {
  std::vector<std::size_t> widths;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    std::string shown;
    for (std::size_t i = start; i < end; ++i) {
      if (bytes[i] == '\x1b' && i + 1 < end && bytes[i + 1] == '[') {
        i += 2;
        while (i < end && !(bytes[i] >= '@' && bytes[i] <= '~')) ++i;
        continue;
      }
      shown.push_back(bytes[i]);
    }
    const char first = shown.empty() ? ' ' : shown[0];
    if (first == '\xC9' || first == '\xBA' || first == '\xCC' || first == '\xC8') {
      widths.push_back(shown.size());
    }
    start = end + 2;
  }
  return widths;
}

TEST(BulletinWidthsTest, EveryLineOfEveryBoxIsAsWideAsItsTopLine) {
  ListFixture f;
  CompilerState state{f.test.services};
  state.options = DefaultOptions();
  state.options.BoardName = "MY BOARD";
  state.options.Lists[kPosters].Columns = 3;
  state.PointWeights = PointWeightsOf(state.options);
  f.AddUser(PaddedName("JOHN DOE"), {.calls = 412, .messages = 3});
  f.AddUser(PaddedName("MARY ANN SMITH"), {.calls = 388, .uploads = 2});
  state.users = f.users;
  WriteFile("USERFILE.DAT", BoardUserFile(2));
  History history;
  const DateTime wednesday{2026, 12, 23, 9, 0, 0};
  history.runs.push_back(HistoryRun{
      RunTime{wednesday, 60}, {CallerAdditions{PaddedName("JOHN DOE"), 2, {3, 1, 0, 0, 0, 1, 0}}}});
  LastCall call;
  call.name = PaddedName("JOHN DOE");
  call.compiled = RunTime{wednesday, 60};
  history.lastCalls.push_back(call);
  WriteReportFiles(state);
  const PeriodSource source{history, state.users, state.PointWeights, state.options};
  ListTargets targets(f.test.services, state.options, {});
  WritePeriodBulletins(targets, source,
                       ParsePeriodRequests(f.test.services, state.options,
                                           "ZentyWCA week callers 10\r\n"
                                           "ZentyMPO month posters 10\r\n"
                                           "ZentyLST last 10\r\n"
                                           "ZentyTOT totals\r\n"
                                           "ZentyHRS hours\r\n"
                                           "ZentyDAY days 68\r\n"),
                       DayNumber(wednesday));

  const struct {
    const char* base;
    std::size_t width;
  } kBulletins[] = {
      {"ZentyCAL", 73}, {"ZentyMES", 79}, {"ZentyNEW", 73}, {"ZentyTOP", 73},
      {"ZentyALL", 73}, {"ZentyTR1", 79}, {"ZentyWCA", 73}, {"ZentyMPO", 79},
      {"ZentyLST", 73}, {"ZentyTOT", 79}, {"ZentyHRS", 79}, {"ZentyDAY", 79},
  };
  for (const auto& bulletin : kBulletins) {
    for (const char* extension : {".ASC", ".SCR"}) {
      const std::string name = std::string(bulletin.base) + extension;
      const std::vector<std::size_t> widths = BoxLineWidths(ReadFile(name));
      ASSERT_GE(widths.size(), 4u) << name;
      for (std::size_t line = 0; line < widths.size(); ++line) {
        EXPECT_EQ(widths[line], bulletin.width) << name << " box line " << line + 1;
      }
    }
  }
}

}  // namespace
}  // namespace zentary::testing
