// A Ctrl-Z that ends a log's text before its end: the calls after it are not read, and the
// run says so once, right after the log's last call, unless only Ctrl-Z bytes follow (as DOS
// editors pad a file).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shared/options.h"
#include "support/node_logs.h"
#include "support/options_without_lists.h"
#include "support/scratch_directory.h"
#include "support/zentary_in_process.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// A board whose own log is LOGS\ACTIVITY.LOG, with the further log LOGS\NODE2.LOG.
void WriteBoard(const std::string& ownLog, const std::string& furtherLog) {
  OptionsRecord options = OptionsWithoutLists();
  options.ActivityLogPath = "LOGS\\";
  WriteFile("Zentary.OPT", FormatOptionsFile(options));
  WriteFile("Zentary.NOD", "LOGS\\NODE2.LOG\r\n");
  fs::create_directories("LOGS");
  WriteFile("LOGS/ACTIVITY.LOG", ownLog);
  WriteFile("LOGS/NODE2.LOG", furtherLog);
}

TEST(CtrlZReportTest, TextAfterAStrayCtrlZIsSaidOnceRightAfterTheLogsLastCall) {
  CallMaker calls(8);
  const std::string before = calls.Calls(3);
  const std::string after = calls.Calls(2);
  const std::string other = calls.Calls(2);
  const std::string stray = before + '\x1a' + after;
  const std::string padded = before + std::string(40, '\x1a');
  const std::string strayMessage = "Ctrl-Z at offset " + std::to_string(before.size()) +
                                   " in %s: " + std::to_string(after.size()) +
                                   " bytes after it not read.";
  const struct {
    const char* what;
    std::string ownLog, furtherLog;
    const char* named;  // the log that is reported, or none
    const char* next;   // the console line that follows the report
  } cases[] = {
      {"in the middle of the main log", stray, other, "LOGS\\ACTIVITY.LOG",
       "Activity log: LOGS\\NODE2.LOG\n"},
      {"in the middle of a further log", other, stray, "LOGS\\NODE2.LOG",
       "Writing updated user file.\n"},
      {"only Ctrl-Z bytes after it, in both logs", padded, padded, nullptr, nullptr},
      {"at the very end of the main log", before + '\x1a', other, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    WriteBoard(c.ownLog, c.furtherLog);
    const std::string console = RunZentary();
    if (c.named == nullptr) {
      EXPECT_EQ(console.find("Ctrl-Z"), std::string::npos) << console;
      EXPECT_FALSE(FileExists("Zentary.ERR"));
      continue;
    }
    std::string message = strayMessage;
    message.replace(message.find("%s"), 2, c.named);
    // After the last call of the log (the calls before the Ctrl-Z only), before what follows.
    const std::size_t report = console.find("\a\n" + message + "\n\n");
    ASSERT_NE(report, std::string::npos) << console;
    EXPECT_EQ(console.find("Ctrl-Z"), console.rfind("Ctrl-Z")) << "said once";
    EXPECT_EQ(console.compare(report + message.size() + 4, std::string(c.next).size(), c.next), 0)
        << console;
    const std::size_t lineBefore = console.rfind('\n', report - 2) + 1;
    const std::string callLine = console.substr(lineBefore, report - lineBefore);
    EXPECT_TRUE(callLine.starts_with("Adding  ") || callLine.starts_with("Updating ")) << callLine;
    EXPECT_NE(ReadFile("Zentary.ERR").find(message), std::string::npos);

    // The text after the Ctrl-Z is never read, nor said again.
    EXPECT_EQ(RunZentary().find("Ctrl-Z"), std::string::npos);
  }
}

}  // namespace
}  // namespace zentary::testing
