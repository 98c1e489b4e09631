// The example template of the sample board, filled after two runs over the sample log, the
// first half compiled on Thursday 14 March 1991 and the second on Sunday 24 March: the
// bulletins against fixtures byte for byte.

#include <gtest/gtest.h>

#include <string>

#include "compiler/compiler_run.h"
#include "shared/options.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

const std::string kSampleBoard = std::string(ZENTARY_SOURCE_DIR) + "/examples/sample-board/";
const std::string kFixtures = std::string(ZENTARY_SOURCE_DIR) + "/tests/fixtures/templates/";

void RunZentaryAt(DateTime time) {
  TestServices t;
  t.clock.Set(time, 60);
  const char* argv[] = {"zentary"};
  ASSERT_EQ(ZentaryMain(t.services, 1, argv), 0) << t.console.text();
  EXPECT_EQ(t.console.text().find("Template"), std::string::npos) << t.console.text();
}

TEST(TemplateExampleTest, TheSampleBoardsTemplateFilledAfterTwoWeeksOfRuns) {
  ScratchDirectory dir;
  OptionsRecord options = DefaultOptions();
  options.Version = kOptionsVersion;
  options.BoardName = "THE SAMPLE BOARD";
  WriteFile("Zentary.OPT", FormatOptionsFile(options));
  WriteFile("USERFILE.DAT", ReadFile(kSampleBoard + "USERFILE.DAT"));
  WriteFile("TOPFOUR.ANS", ReadFile(kSampleBoard + "TOPFOUR.ANS"));
  WriteFile("Zentary.PER", "ZentyOWN template TOPFOUR.ANS\r\n");
  const std::string log = ReadFile(kSampleBoard + "ACTIVITY.LOG");
  const std::size_t cut = log.find("\r\n--------", log.size() / 2) + 2;
  WriteFile("ACTIVITY.LOG", log.substr(0, cut));
  RunZentaryAt(DateTime{1991, 3, 14, 23, 0, 0});
  WriteFile("ACTIVITY.LOG", log);
  RunZentaryAt(DateTime{1991, 3, 24, 23, 30, 0});
  for (const char* name : {"ZentyOWN.ASC", "ZentyOWN.SCR"}) {
    EXPECT_TRUE(ReadFile(name) == ReadFile(kFixtures + name)) << name;
  }
}

}  // namespace
}  // namespace zentary::testing
