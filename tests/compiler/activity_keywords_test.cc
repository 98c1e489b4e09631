#include "compiler/activity_keywords.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zentary {
namespace {

// The rule written out plainly: the first keyword, in the order of testing, that the line holds.
Activity Plainly(const std::string& line) {
  if (line.find("LINE MESSAGE") != std::string::npos) return Activity::kMessage;
  if (line.find("DOWNLOADED") != std::string::npos) return Activity::kDownload;
  if (line.find("UPLOADED") != std::string::npos) return Activity::kUpload;
  if (line.find("* DOOR") != std::string::npos) return Activity::kDoor;
  if (line.find("SECURITY") != std::string::npos) return Activity::kSecurity;
  return Activity::kNone;
}

TEST(ActivityKeywordsTest, TheFirstKeywordInTheOrderOfTestingCounts) {
  struct Case {
    std::string line;
    Activity expected;
  };
  const Case cases[] = {
      {"", Activity::kNone},
      {" 14:03 READ BULLETIN 3", Activity::kNone},
      {"LINE MESSAGE", Activity::kMessage},
      {" 14:05 DOWNLOADED WCAT30.ZIP", Activity::kDownload},
      {"UPLOADED", Activity::kUpload},
      {"* DOOR", Activity::kDoor},
      {"*DOOR SECURIT UPLOADE DOWNLOADE LINE MESSAG", Activity::kNone},
      {"SECURITY", Activity::kSecurity},
      {"UPLOADED A FILE, THEN LINE MESSAGE", Activity::kMessage},
      {"* DOOR 3 AFTER UPLOADED", Activity::kUpload},
      {"SECURITY * DOOR", Activity::kDoor},
      {"lower case line message", Activity::kNone},  // lines arrive upper-cased
      {std::string(74, 'X') + "* DOOR", Activity::kDoor},
      {std::string(75, 'X') + "* DOO", Activity::kNone},
      {std::string(200, '*') + "SECURITY", Activity::kSecurity},
      {std::string("LINE\0MESSAGE", 12), Activity::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ActivityOfLine(c.line), c.expected) << c.line;
}

TEST(ActivityKeywordsTest, AgreesWithThePlainSearchWhereverTheKeywordsStand) {
  // Keywords, pieces of them and look-alikes at every position of lines of every length.
  const std::string pieces[] = {"LINE MESSAGE", "DOWNLOADED", "UPLOADED", "* DOOR", "SECURITY",
                                "LINE MESSAG",  "OWNLOADED", "UPLOADE",  "* DOO",  "ECURITY",
                                "L",            "D",         "*",        " ",      "\x81\xff",
                                "SECURIT",      "E",         "Y",        "LINE ",  "MESSAGE"};
  std::mt19937 random(7);
  for (int round = 0; round < 200000; ++round) {
    std::string line;
    std::size_t length = random() % 90;
    while (line.size() < length) {
      if (random() % 3 == 0) {
        line += pieces[random() % std::size(pieces)];
      } else {
        line += static_cast<char>("ABCDELMSUYO *-"[random() % 14]);
      }
    }
    ASSERT_EQ(ActivityOfLine(line), Plainly(line)) << line;
  }
}

}  // namespace
}  // namespace zentary
