// The built zentary run at set times of a board's local time (faked for the program), with
// Zentary.PER asking for period bulletins: calls compiled on a Monday, the Wednesday and the
// next Monday land in their day, week and month across the end of October, when the clocks
// go back and the UTC offset changes; the bulletins against fixtures byte for byte, and
// zentview's figures against them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/options.h"
#include "support/board_user_records.h"
#include "support/call_text.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "text/cp437.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(ZENTARY_SOURCE_DIR) + "/tests/fixtures/periods/";
constexpr const char* kFakeTimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

class PeriodRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kFakeTimeLibrary)) GTEST_SKIP() << "faketime is not installed";
    OptionsRecord options = DefaultOptions();
    options.Version = kOptionsVersion;
    options.BoardName = "SAMPLE BOARD";
    WriteFile("Zentary.OPT", FormatOptionsFile(options));
    std::string users = BoardRecord("SYSOP'S RECORD", 0);
    for (const char* name : {"John Doe", "Mary Ann Smith", "Christopher Jones", "Peter Pan"}) {
      users += BoardRecord(name, static_cast<std::uint16_t>(users.size() / 258 + 10), ' ');
    }
    WriteFile("USERFILE.DAT", users);
    WriteFile("Zentary.PER",
              "; the board over time\r\n"
              "ZentyWCA week callers 10\r\n"
              "ZentyMPO month posters 6\r\n"
              "ZentyTBU today best_users 6\r\n"
              "ZentyLST last 10\r\n");
  }
  // Runs `program` at the board's local time `when` ("2026-10-19 23:55:00", Berlin).
  ProgramResult At(const std::string& when, const std::string& program,
                   std::vector<std::string> arguments = {}) {
    RunOptions options;
    options.arguments = std::move(arguments);
    // The files' times stay those of the disk, which SetTime sets on the faked calendar. A
    // sanitizer build lets the preloaded library come before its run-time.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    options.environment = {"TZ=Europe/Berlin", std::string("LD_PRELOAD=") + kFakeTimeLibrary,
                           "FAKETIME=@" + when, "NO_FAKE_STAT=1",
                           std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") +
                               (sanitizer && *sanitizer ? ":" : "") + "verify_asan_link_order=0"};
    return RunProgram(program, options);
  }
  void CompileAt(const std::string& when, const std::string& calls) {
    log_ += calls;
    WriteFile("ACTIVITY.LOG", log_);
    const ProgramResult run = At(when, ZENTARY_PROGRAM, {"--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
  }
  ScratchDirectory dir_;
  std::string log_;
};

// Dates `path` at `utc` ("2026-11-01 09:00:00", UTC).
void SetTime(const std::string& path, const std::string& utc) {
  std::tm time{};
  ASSERT_NE(strptime(utc.c_str(), "%Y-%m-%d %H:%M:%S", &time), nullptr);
  const timespec times[2] = {{timegm(&time), 0}, {timegm(&time), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST_F(PeriodRunsTest, CallsLandInTheirPeriodsAndTheBulletinsShowThem) {
  const std::string john = CallWithActivities("John Doe", 2, {"Left a one line message"});
  const std::string mary = CallWithActivities("Mary Ann Smith", 3, {"Uploaded PIC.GIF"});
  const std::string chris = CallWithActivities("Christopher Jones", 4, {"Downloaded A.ZIP"}, false);
  const std::string peter =
      CallWithActivities("Peter Pan", 5, {"Opened * DOOR 1", "Left a one line message"});
  CompileAt("2026-10-19 23:55:00", john + john + mary);  // Monday, UTC+02:00
  CompileAt("2026-10-21 09:00:00", mary + chris);        // Wednesday
  EXPECT_NE(ReadFile("ZentyWCA.ASC").find("TOP 3 CALLERS THIS WEEK"), std::string::npos);
  EXPECT_NE(ReadFile("ZentyTBU.ASC").find("TOP 1 BEST USERS TODAY"), std::string::npos);
  CompileAt("2026-10-26 00:10:00", john);   // the next Monday, UTC+01:00
  CompileAt("2026-11-01 10:00:00", peter);  // Sunday of that week, a new month

  for (const char* name : {"ZentyWCA.ASC", "ZentyWCA.SCR", "ZentyMPO.ASC", "ZentyTBU.ASC",
                           "ZentyLST.ASC", "ZentyLST.SCR"}) {
    EXPECT_EQ(ReadFile(name), ReadFile(kFixtures + name)) << name << "\n"
                                                          << Cp437ToUtf8(ReadFile(name));
  }

  // zentview's figures at the same moment are those of the bulletins.
  const ProgramResult json = At("2026-11-01 12:00:00", ZENTVIEW_PROGRAM, {"--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.bytes.find("\"week\": {\"since\": \"2026-10-26\", \"totals\": {\"calls\": 2, "
                            "\"messages\": 2, \"uploads\": 0, \"downloads\": 0, "
                            "\"doors_opened\": 1, \"carrier_drops\": 0, "
                            "\"security_violations\": 0}, \"leaders\": {\"callers\": "
                            "[{\"name\": \"JOHN DOE\", \"user_number\": 2, \"count\": 1}, "
                            "{\"name\": \"PETER PAN\", \"user_number\": 5, \"count\": 1}]"),
            std::string::npos)
      << json.bytes;
  EXPECT_NE(json.bytes.find("\"month\": {\"since\": \"2026-11-01\", \"totals\": {\"calls\": 1,"),
            std::string::npos);
  EXPECT_NE(json.bytes.find("{\"name\": \"PETER PAN\", \"user_number\": 5, \"log\": "
                            "\"ACTIVITY.LOG\", \"compiled\": \"2026-11-01T10:00:00+01:00\", "
                            "\"messages\": 1, \"uploads\": 0, \"downloads\": 0, "
                            "\"doors_opened\": 1, \"security_violations\": 0, "
                            "\"carrier_drop\": false}"),
            std::string::npos);
  EXPECT_NE(json.bytes.find("\"compiled\": \"2026-10-19T23:55:00+02:00\""), std::string::npos);
  EXPECT_NE(json.bytes.find("{\"date\": \"2026-10-19\", \"calls\": 3,"), std::string::npos);
  EXPECT_NE(json.bytes.find("{\"date\": \"2026-10-25\", \"calls\": 0,"), std::string::npos);

  // Later that day without a call the bulletins stand; the next day, today's bulletin is empty
  // and the week's begins anew.
  for (const char* name : {"Zentary.OPT", "Zentary.PER"}) SetTime(name, "2026-10-01 08:00:00");
  const std::vector<std::string> bulletins = {"ZentyWCA.ASC", "ZentyWCA.SCR", "ZentyMPO.ASC",
                                              "ZentyMPO.SCR", "ZentyTBU.ASC", "ZentyTBU.SCR",
                                              "ZentyLST.ASC", "ZentyLST.SCR"};
  for (const std::string& name : bulletins) SetTime(name, "2026-11-01 09:00:00");
  const ProgramResult later = At("2026-11-01 23:00:00", ZENTARY_PROGRAM, {"--quiet"});
  ASSERT_EQ(later.exitCode, 0) << later.out;
  for (const std::string& name : bulletins) {
    EXPECT_EQ(fs::last_write_time(name), fs::last_write_time("ZentyWCA.ASC")) << name;
  }
  EXPECT_NE(ReadFile("ZentyTBU.ASC").find("TOP 1 BEST USERS TODAY"), std::string::npos);
  const ProgramResult quiet = At("2026-11-02 08:00:00", ZENTARY_PROGRAM, {"--quiet"});
  ASSERT_EQ(quiet.exitCode, 0) << quiet.out;
  EXPECT_NE(ReadFile("ZentyTBU.ASC").find("TOP 0 BEST USERS TODAY"), std::string::npos)
      << Cp437ToUtf8(ReadFile("ZentyTBU.ASC"));
  EXPECT_NE(ReadFile("ZentyWCA.ASC").find("TOP 0 CALLERS THIS WEEK"), std::string::npos);
}

}  // namespace
}  // namespace zentary::testing
