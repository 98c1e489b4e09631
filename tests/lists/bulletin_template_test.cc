#include "lists/bulletin_template.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shared/calendar.h"
#include "support/users.h"

namespace zentary::testing {
namespace {

UserStatRecord Record(const std::string& name, std::uint16_t calls, std::uint16_t messages,
                      std::uint16_t uploads, bool include = true) {
  UserStatRecord user;
  user.Name = PaddedName(name);
  user.Calls = calls;
  user.Messages = messages;
  user.Uploads = uploads;
  user.Include = include;
  return user;
}

LastCall Call(const std::string& name, DateTime local, std::uint16_t messages, bool normal) {
  LastCall call;
  call.name = PaddedName(name);
  call.compiled = RunTime{local, 60};
  call.messages = messages;
  call.downloads = 2;
  call.endedNormally = normal;
  return call;
}

HistoryRun HistoryRunAt(DateTime local,
                        const std::vector<std::pair<std::string, std::uint32_t>>& calls) {
  HistoryRun run{RunTime{local, 60}, {}};
  for (const auto& [name, count] : calls) {
    run.callers.push_back({PaddedName(name), 1, {count, 0, count == 1 ? 1u : 0u, 0, 0, 0, 0}});
  }
  return run;
}

// A board of three users who take part and one who does not, with a history over December
// 2026; it is Wednesday 23 December, 14:05.
struct BulletinTemplateTest : ::testing::Test {
  UserTable users;
  std::array<std::int32_t, kCategoryCount> weights{1, 2, 3, 0, 0, -1, 0};
  History history;
  std::optional<BoardFigures> figures;

  void SetUp() override {
    users.Append(Record("CAROL", 20, 0, 0, false)).CarrierDrops = 3;
    users.Append(Record("ANN", 9, 2, 0));
    UserStatRecord& bob = users.Append(Record("BO\aB", 7, 0, 0));
    bob.Downloads = 4;
    bob.DoorsOpened = 5;
    bob.SecurityViolations = 2;
    users.Append(Record("DAVE", 1, 0, 3));
    history.runs = {HistoryRunAt({2026, 12, 1, 10}, {{"ANN", 3}}),
                    HistoryRunAt({2026, 12, 22, 20}, {{"ANN", 1}, {"BO\aB", 2}}),
                    HistoryRunAt({2026, 12, 23, 9}, {{"DAVE", 1}})};
    history.lastCalls = {Call("ANN", {2026, 12, 22, 20, 7}, 1, true),
                         Call("BO\aB", {2026, 12, 23, 9, 0}, 0, false),
                         Call("CAROL", {2026, 12, 23, 9, 30}, 0, true)};
    figures.emplace(BoardFiguresSource{RankSource{users, weights}, history, "MY\tBOARD",
                                       DateTime{2026, 12, 23, 14, 5},
                                       DayNumber(DateTime{2026, 12, 23})});
  }
  FilledTemplate Fill(const std::string& text) { return FillTemplate(text, *figures); }
};

std::string Sauce(unsigned char comments) {
  std::string record = "SAUCE00" + std::string(121, ' ');
  record[104] = static_cast<char>(comments);
  return record;
}

TEST_F(BulletinTemplateTest, CodesAreFilledByteForByte) {
  struct Case {
    const char* what;
    std::string text;
    std::string colour;
    std::optional<std::string> plain = std::nullopt;  // none: as the colour bulletin
  };
  const std::vector<Case> cases = {
      {"board, date and time, keys in any case", "@BOARD@ @date@ @Time@",
       "MY BOARD 12-23-26 14:05"},
      {"first days of the periods", "@SINCE.TODAY@ @SINCE.WEEK@ @SINCE.MONTH@ @SINCE.ALLTIME@",
       "12-23-26 12-21-26 12-01-26 12-01-26"},
      {"all-time lists as they rank, without a width",
       "@CALLERS.ALLTIME.NAME.1@=@CALLERS.ALLTIME.VALUE.1@ @callers.alltime.name.2@ "
       "@BEST_USERS.ALLTIME.NAME.2@ @BEST_USERS.ALLTIME.VALUE.2@ @ALL_USERS.ALLTIME.NAME.3@ "
       "@UPLOADERS.ALLTIME.VALUE.1@",
       "ANN=9 BO B DAVE 10 BO B 3"},
      {"the other lists and counters",
       "@DOWNLOADERS.ALLTIME.NAME.1@ @DOOR_USERS.ALLTIME.VALUE.1@ "
       "@SECURITY_VIOLATORS.ALLTIME.NAME.1@ [@CARRIER_DROPPERS.ALLTIME.NAME.1@] "
       "@TOTAL.ALLTIME.DOWNLOADS@ @TOTAL.ALLTIME.DOORS_OPENED@ "
       "@TOTAL.ALLTIME.SECURITY_VIOLATIONS@ @TOTAL.ALLTIME.CARRIER_DROPS@ "
       "[@DOOR_USERS.MONTH.NAME.1@] [@CARRIER_DROPPERS.TODAY.VALUE.1@] @UPLOADERS.TODAY.NAME.1@",
       "BO B 5 BO B [] 4 5 2 3 [] [] DAVE"},
      {"period lists as the period bulletins rank",
       "@CALLERS.WEEK.NAME.1@ @CALLERS.WEEK.NAME.2@ @CALLERS.WEEK.NAME.3@ "
       "@CALLERS.MONTH.VALUE.1@ @BEST_USERS.TODAY.NAME.1@ @BEST_USERS.TODAY.VALUE.1@",
       "BO B ANN DAVE 4 DAVE 4"},
      {"widths: names left, figures right, cut and too wide",
       "[@CALLERS.ALLTIME.NAME.1:6@|@CALLERS.ALLTIME.VALUE.1:4@|@POSTERS.ALLTIME.NAME.1:2@|"
       "@TOTAL.ALLTIME.CALLS:1@|@BOARD:3@]",
       "[ANN   |   9|AN|*|MY ]"},
      {"empty places, with and without a width",
       "[@CALLERS.ALLTIME.NAME.4@][@CALLERS.ALLTIME.NAME.4:5@][@CALLERS.TODAY.VALUE.2:3@]"
       "[@WORST_USERS.ALLTIME.NAME.1@][@NEWEST_USERS.ALLTIME.NAME.1:2@][@LAST.ENDED.4:3@]",
       "[][     ][   ][][  ][   ]"},
      {"last calls of the users who take part, newest first",
       "@LAST.NAME.1@|@LAST.DATE.1@|@LAST.TIME.1@|@LAST.ENDED.1@|@LAST.DOWNLOADS.1:3@|"
       "@LAST.NAME.2:6@|@LAST.MESSAGES.2@|@LAST.UPLOADS.2@|@LAST.DOORS_OPENED.2@|"
       "@LAST.SECURITY_VIOLATIONS.2@|@LAST.ENDED.2@",
       "BO B|12-23|09:00|DROP|  2|ANN   |1|0|0|0|NORMAL"},
      {"totals over the periods",
       "@TOTAL.ALLTIME.CALLS@ @TOTAL.MONTH.CALLS@ @TOTAL.WEEK.CALLS@ @TOTAL.TODAY.UPLOADS@ "
       "@TOTAL.ALLTIME.MESSAGES@ @TOTAL.WEEK.CARRIER_DROPS@",
       "37 7 4 1 2 0"},
      {"CR LF and LF line ends", "@BOARD@\r\n@BOARD:2@\n@@\r\n", "MY BOARD\r\nMY\n@\r\n"},
      {"a trailing Ctrl-Z and SAUCE record", "A@@B\r\n\x1A" + Sauce(0), "A@B\r\n"},
      {"a SAUCE record with comments and no Ctrl-Z",
       "X@BOARD:2@" + std::string("COMNT") + std::string(64, 'c') + Sauce(1), "XMY"},
      {"colour codes stay, the plain bulletin loses them",
       "\x1B[1;33m@CALLERS.ALLTIME.NAME.1:4@\x1B[0m\x1B[2C@TIME@\x1B[5@",
       "\x1B[1;33mANN \x1B[0m\x1B[2C14:05\x1B[5@", "ANN 14:05"},
      {"a code split by an ANSI sequence is none", "@BOA\x1B[31mRD@", "@BOA\x1B[31mRD@", "@BOARD@"},
      {"an \"@\" that begins no code", "mail @ home, a@b.c, @BOARD", "mail @ home, a@b.c, @BOARD"},
      {"unknown codes stay as they are",
       "@NOPE@ @WORST_USERS.WEEK.NAME.1@ @CALLERS.ALLTIME.NAME.0@",
       "@NOPE@ @WORST_USERS.WEEK.NAME.1@ @CALLERS.ALLTIME.NAME.0@"},
  };
  for (const Case& c : cases) {
    const FilledTemplate filled = Fill(c.text);
    EXPECT_TRUE(filled.complete) << c.what;
    EXPECT_EQ(filled.colour, c.colour) << c.what;
    EXPECT_EQ(filled.plain, c.plain.value_or(c.colour)) << c.what;
  }
}

TEST_F(BulletinTemplateTest, EachUnknownCodeIsReportedOnceWithItsFirstLine) {
  const FilledTemplate filled =
      Fill("@BOARD@\r\n@NOPE@ @nope@\r\n\r@TOTAL.YESTERDAY.CALLS@\n@NOPE@ @LAST.NAME.100@");
  ASSERT_EQ(filled.unknownCodes.size(), 4u);
  EXPECT_EQ(filled.unknownCodes[0].code, "@NOPE@");
  EXPECT_EQ(filled.unknownCodes[0].line, 2);
  EXPECT_EQ(filled.unknownCodes[1].code, "@nope@");
  EXPECT_EQ(filled.unknownCodes[2].code, "@TOTAL.YESTERDAY.CALLS@");
  EXPECT_EQ(filled.unknownCodes[2].line, 4);
  EXPECT_EQ(filled.unknownCodes[3].line, 5);
}

TEST_F(BulletinTemplateTest, ACodeWhoseWidthRunsPastTheScreenMakesTheTemplateBad) {
  struct Case {
    std::string text;
    int line;  // 0: the template is good
  };
  const std::vector<Case> cases = {
      {std::string(70, '-') + "@BOARD:10@", 0},
      {std::string(70, '-') + "@BOARD:11@", 1},
      {"\r\n\r\n@BOARD:81@", 3},
      {"\x1B[75C@TIME:5@\r\n\x1B[76C@TIME:5@", 2},
      {"\x1B[3;75H@TIME:6@", 0},
      {"\x1B[3;76H@TIME:6@", 1},
      {"\t\t\t\t\t\t\t\t\t@TIME:9@", 1},
      {std::string(79, '-') + "\r\n@BOARD:80@", 0},
      {"@CALLERS.ALLTIME.NAME.1@" + std::string(75, '-') + "@TIME:3@", 1},
  };
  for (const Case& c : cases) {
    const FilledTemplate filled = Fill(c.text);
    EXPECT_EQ(filled.complete, c.line == 0) << c.text;
    EXPECT_EQ(filled.badLine, c.line) << c.text;
    if (c.line != 0) {
      EXPECT_TRUE(filled.colour.empty() && filled.plain.empty());
    }
  }
}

}  // namespace
}  // namespace zentary::testing
