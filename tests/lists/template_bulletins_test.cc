#include "lists/template_bulletins.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lists/list_targets.h"
#include "lists/period_bulletins.h"
#include "lists/period_requests.h"
#include "shared/calendar.h"
#include "support/forwarding_file_system.h"
#include "support/list_fixture.h"
#include "support/users.h"

namespace zentary::testing {
namespace {

// The host's files, but for one that may not be read.
class UnreadableFileSystem : public ForwardingFileSystem {
 public:
  explicit UnreadableFileSystem(std::string unreadable)
      : ForwardingFileSystem(HostFileSystem()), unreadable_(std::move(unreadable)) {}
  int OpenForReading(const std::string& hostPath, std::unique_ptr<ReadableFile>* file) override {
    if (hostPath.ends_with(unreadable_)) return EACCES;
    return ForwardingFileSystem::OpenForReading(hostPath, file);
  }

 private:
  std::string unreadable_;
};

struct TemplateBulletinsTest : ::testing::Test {
  ScratchDirectory dir;
  UnreadableFileSystem files{"LOCKED.ANS"};
  TestServices test{files};
  OptionsRecord options = DefaultOptions();
  std::array<std::int32_t, kCategoryCount> weights = PointWeightsOf(options);
  UserTable users = Users({{PaddedName("JOHN DOE"), 412}, {PaddedName("MARY ANN SMITH"), 388}});
  History history;
  const PeriodSource source{history, users, weights, options};
  // The doors the files are begun through, made once the options are set.
  std::optional<ListTargets> listTargets;
  ListTargets& targets() {
    if (!listTargets) listTargets.emplace(test.services, options, std::vector<std::string>{});
    return *listTargets;
  }
  const int wednesday = DayNumber(DateTime{2026, 12, 23});

  void SetUp() override {
    options.BoardName = "MY BOARD";
    test.clock.Set(DateTime{2026, 12, 23, 14, 5, 0});
  }
  void Write(const std::string& requests) {
    WritePeriodBulletins(targets(), source, ParsePeriodRequests(test.services, options, requests),
                         wednesday);
  }
};

TEST_F(TemplateBulletinsTest, ATemplateIsWrittenInColourAndPlainAndItsUnknownCodesReported) {
  WriteFile("TOP.ANS",
            "\x1B[1;36m@board@\x1B[0m @DATE@\r\n"
            "@CALLERS.ALLTIME.NAME.1:16@@CALLERS.ALLTIME.VALUE.1:5@ @SOON@ @SOON@\r\n"
            "\x1A"
            "SAUCE00");
  Write("ZentyOWN template TOP.ANS\r\nZentyLST last 5\r\n");
  EXPECT_EQ(ReadFile("ZentyOWN.SCR"),
            "\x1B[1;36mMY BOARD\x1B[0m 12-23-26\r\nJOHN DOE          412 @SOON@ @SOON@\r\n");
  EXPECT_EQ(ReadFile("ZentyOWN.ASC"),
            "MY BOARD 12-23-26\r\nJOHN DOE          412 @SOON@ @SOON@\r\n");
  // The template's two files and nothing else but the other bulletin and the error log.
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    written.insert(entry.path().filename().string());
  }
  EXPECT_EQ(written, (std::set<std::string>{"TOP.ANS", "ZentyOWN.ASC", "ZentyOWN.SCR",
                                            "ZentyLST.ASC", "ZentyLST.SCR", "Zentary.ERR"}));
  const std::string report = "Template TOP.ANS line 2: unknown code @SOON@.";
  const std::string console = test.console.text();
  EXPECT_NE(console.find(report), std::string::npos) << console;
  EXPECT_EQ(console.find(report), console.rfind(report)) << console;
}

TEST_F(TemplateBulletinsTest, ABadTemplateIsReportedAndItsBulletinAloneLeftUnwritten) {
  std::filesystem::create_directory("FOLDER.ANS");
  WriteFile("BIG.ANS", std::string(64 * 1024 + 1, 'x'));
  WriteFile("LOCKED.ANS", "@BOARD@");
  WriteFile("WIDE.ANS", "\r\n" + std::string(60, ' ') + "@LAST.NAME.1:21@");
  WriteFile("ZentyOWN.ASC", "@BOARD@");
  struct Case {
    std::string file;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"GONE.ANS", "Template GONE.ANS is missing; ZentyOWN is not written."},
      {"FOLDER.ANS", "Template FOLDER.ANS is no ordinary file; ZentyOWN is not written."},
      {"BIG.ANS", "Template BIG.ANS is larger than 64 KiB; ZentyOWN is not written."},
      {"LOCKED.ANS", "Template LOCKED.ANS cannot be read (Runtime error 5: access denied:"},
      {"WIDE.ANS",
       "Template WIDE.ANS line 2: @LAST.NAME.1:21@ runs past column 80; ZentyOWN is not"},
      {"zentyown.asc", "Template zentyown.asc is the bulletin's own file; ZentyOWN is not"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("ZentyOWN.SCR");
    std::filesystem::remove("ZentyLST.ASC");
    Write("ZentyOWN template " + c.file + "\r\nZentyLST last 5\r\n");
    EXPECT_NE(test.console.text().find(c.report), std::string::npos) << test.console.text();
    EXPECT_FALSE(FileExists("ZentyOWN.SCR")) << c.file;
    EXPECT_EQ(ReadFile("ZentyOWN.ASC"), "@BOARD@") << c.file;
    EXPECT_TRUE(FileExists("ZentyLST.ASC")) << c.file;  // the run goes on
  }
  // A template of exactly 64 KiB is good.
  WriteFile("BIG.ANS", std::string(64 * 1024, 'x'));
  std::filesystem::remove("ZentyOWN.ASC");
  Write("ZentyOWN template BIG.ANS\r\n");
  EXPECT_EQ(ReadFile("ZentyOWN.ASC").size(), 64u * 1024u);
}

TEST_F(TemplateBulletinsTest, ATemplateLineNamesAFileOfTheBoardsFolder) {
  const std::vector<PeriodBulletin> bulletins =
      ParsePeriodRequests(test.services, options,
                          "ZentyOWN TEMPLATE Top.Ans\r\n"
                          "ZentyBAD template\r\n"
                          "ZentyBAD template ../TOP.ANS\r\n"
                          "ZentyBAD template C:TOP.ANS\r\n"
                          "ZentyBAD template ART\\TOP.ANS\r\n"
                          "ZentyBAD template TOP.ANS more\r\n");
  ASSERT_EQ(bulletins.size(), 1u);
  EXPECT_EQ(bulletins[0].baseName, "ZentyOWN");
  EXPECT_EQ(bulletins[0].templateFile, "Top.Ans");
  for (int line = 2; line <= 6; ++line) {
    EXPECT_NE(test.console.text().find("Zentary.PER line " + std::to_string(line) +
                                       " asks for no known bulletin."),
              std::string::npos)
        << line;
  }
}

TEST_F(TemplateBulletinsTest, ATemplateNewerThanItsBulletinMakesTheBulletinsDue) {
  int offset = 0;
  const int today = DayNumber(LocalTimeAt(std::time(nullptr), &offset));
  WriteFile("TOP.ANS", "@TIME@");
  const std::vector<PeriodBulletin> bulletins =
      ParsePeriodRequests(test.services, options, "ZentyOWN template TOP.ANS\r\n");
  WritePeriodBulletins(targets(), source, bulletins, today);
  const auto written = std::filesystem::last_write_time("ZentyOWN.ASC");
  std::filesystem::last_write_time("ZentyOWN.SCR", written);
  std::filesystem::last_write_time("TOP.ANS", written - std::chrono::hours(1));
  EXPECT_FALSE(PeriodBulletinsAreDue(files, options, bulletins, today));
  std::filesystem::last_write_time("TOP.ANS", written + std::chrono::seconds(1));
  EXPECT_TRUE(PeriodBulletinsAreDue(files, options, bulletins, today));
  // A template that is gone leaves the bulletin as the other sources make it.
  std::filesystem::remove("TOP.ANS");
  EXPECT_FALSE(PeriodBulletinsAreDue(files, options, bulletins, today));
}

}  // namespace
}  // namespace zentary::testing
