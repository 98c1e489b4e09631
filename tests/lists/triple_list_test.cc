/*
 * Checks the files that show three ranked lists side by side under one title. The fixture ranks a
 * list for each category of the triple settings and writes them as columns that share their rows,
 * so the longest one sets the number of rows and the number in the title. The tests change the
 * settings, write the file and compare its bytes in code page 437. Colours set through the fixture
 * last until they are set again.
 */
#include "lists/triple_list.h"

#include <gtest/gtest.h>

#include "lists/colours.h"
#include "support/list_fixture.h"

namespace zentary::testing {
namespace {

// Triple list 1 of MY BOARD: callers, uploaders and best users, points from the messages.
struct TripleListTest : ::testing::Test {
  ListFixture f;
  OptionsRecord& options = f.options;
  // A reference into the options, so changes made through it reach the writer. Triples counts from
  // 0, while WriteTriple(1) names the same list counting from 1.
  TripleSettings& triple = f.options.Triples[0];
  void SetUp() override {
    options.BoardName = "MY BOARD";
    // Points equal messages here, which gives the best users another order than the callers.
    f.Weights({0, 1, 0, 0, 0, 0, 0});
    f.AddUser("JOHN DOE            ", {.calls = 412, .messages = 903});
    f.AddUser("MARY ANN SMITH      ", {.calls = 388, .messages = 95, .uploads = 40});
    f.AddUser("PETER PAN           ", {.calls = 97, .messages = 310});
    f.AddUser("CHRISTOPHER JONES   ", {.calls = 5, .uploads = 12});
    triple.Number = 3;
    triple.Categories = {kCallers, kUploaders, kBestUsers};
  }
  std::string Write(const std::string& extension = "ASC") {
    f.WriteTriple(1, extension);
    return ReadFile(triple.FileName + "." + extension);
  }
};

// Unlike a single list, the rows carry no place numbers, so the third uploader is just a blank
// name with 0. Names get 17 characters, exactly enough for CHRISTOPHER JONES.
TEST_F(TripleListTest, ThreeShortColumnsByteForByte) {
  EXPECT_EQ(Write(),
            Cp437(CrLfLines(
                {"╔═════════════════════════════════════════════════════════════════════════════╗",
                 "║                          MY BOARD Top 3 users list                          ║",
                 "╠═════════════════════════╦═════════════════════════╦═════════════════════════╣",
                 "║       TOP CALLERS       ║      TOP UPLOADERS      ║       BEST USERS        ║",
                 "╠═════════════════════════╬═════════════════════════╬═════════════════════════╣",
                 "║ JOHN DOE            412 ║ MARY ANN SMITH       40 ║ JOHN DOE            903 ║",
                 "║ MARY ANN SMITH      388 ║ CHRISTOPHER JONES    12 ║ PETER PAN           310 ║",
                 "║ PETER PAN            97 ║                       0 ║ MARY ANN SMITH       95 ║",
                 "╚═════════════════════════╩═════════════════════════╩═════════════════════════╝",
                 "Produced by Zentary"})));
}

TEST_F(TripleListTest, ColumnTitles) {
  EXPECT_EQ(TripleColumnTitle(kAllUsers), "TOP USERS");
  EXPECT_EQ(TripleColumnTitle(kNewestUsers), "TOP NEWEST USERS");
  EXPECT_EQ(TripleColumnTitle(kWorstUsers), "WORST USERS");
  EXPECT_EQ(TripleColumnTitle(kBestUsers), "BEST USERS");
  // An id outside the lists gives an empty title and no error, which the blank columns rely on.
  EXPECT_EQ(TripleColumnTitle(11), "");
  EXPECT_EQ(TripleColumnTitle(-1), "");
}

// A category outside 0 to 10 is a blank column; rows run to the longest column, here the
// newest users (whose count is limited to 40), counted down; equal points in table order.
TEST_F(TripleListTest, ColumnsOfDifferentLengthsAndABlankColumn) {
  // Has no messages and so 0 points, like CHRISTOPHER JONES. These two are the only worst users,
  // since the others have positive points; the lower slot takes place 1 and, counted down, the
  // last row.
  f.AddUser("BARTHOLOMEW LONGNAMESON", {.calls = 2});
  WriteFile("USERFILE.DAT", BoardUserFile(50));
  triple.Number = 45;
  triple.Categories = {kWorstUsers, 11, kNewestUsers};
  options.CountDown = true;
  std::string text = Write();
  // The title shows the 40 entries found and not the 45 asked for.
  EXPECT_NE(text.find(Cp437("MY BOARD Top 40 users list")), std::string::npos);
  EXPECT_NE(
      text.find(Cp437(
          "║       WORST USERS       ║                         ║    TOP NEWEST USERS     ║\r\n")),
      std::string::npos);
  // Row 1 shows place 40, the last row place 1.
  EXPECT_NE(text.find(Cp437("╣\r\n║                       0 ║                       0 ║ USER 11    "
                            "          11 ║\r\n")),
            std::string::npos);
  EXPECT_NE(
      text.find(Cp437(
          "║ B. LONGNAMESON        0 ║                       0 ║ USER 49              49 ║\r\n"
          "║ CHRISTOPHER JONES     0 ║                       0 ║ USER 50              50 ║\r\n╚")),
      std::string::npos)
      << Cp437ToUtf8(text);
  std::size_t rows = 0;
  // Stepping on by one after a hit keeps the search from finding the same row again.
  for (std::size_t at = 0; (at = text.find(Cp437("║ USER "), at)) != std::string::npos; ++at)
    ++rows;
  EXPECT_EQ(rows, 40u);
}

// Nobody has violations or opened a door and -3 is no category, so there are headings but no rows.
TEST_F(TripleListTest, AllColumnsEmpty) {
  triple.Categories = {kSecurityViolators, kDoorUsers, -3};
  EXPECT_EQ(Write(),
            Cp437(CrLfLines(
                {"╔═════════════════════════════════════════════════════════════════════════════╗",
                 "║                          MY BOARD Top 0 users list                          ║",
                 "╠═════════════════════════╦═════════════════════════╦═════════════════════════╣",
                 "║ TOP SECURITY VIOLATORS  ║     TOP DOOR USERS      ║                         ║",
                 "╠═════════════════════════╬═════════════════════════╬═════════════════════════╣",
                 "╚═════════════════════════╩═════════════════════════╩═════════════════════════╝",
                 "Produced by Zentary"})));
}

TEST_F(TripleListTest, ColourFileAndNamesWithControlCharacters) {
  // With 1000 calls the name leads the callers, and its one upload takes the third place of the
  // uploaders.
  f.AddUser("BAD\x1b[31m\x07", {.calls = 1000, .uploads = 1});
  std::string plain = Write("ASC");
  EXPECT_NE(plain.find("BAD [31m "), std::string::npos);
  f.Colours();
  std::string colour = Write("SCR");
  EXPECT_EQ(colour.substr(0, 22), "\x1b[2J\x1b[0;44m\x1b[1;36m" + Cp437("╔═══"));
  // The frame colour is set again after the title, or the next vertical line would appear in the
  // heading's colour.
  EXPECT_NE(colour.find(Cp437("\x1b[1;36m║\x1b[1;32m       TOP CALLERS       \x1b[1;36m║")),
            std::string::npos);
  EXPECT_NE(colour.find(Cp437("║ \x1b[1;33mBAD [31m         \x1b[1;35m  1000\x1b[1;36m ║")),
            std::string::npos);
  EXPECT_EQ(colour.find('\x07'), std::string::npos);
  std::string stripped = colour;
  for (std::size_t esc; (esc = stripped.find('\x1b')) != std::string::npos;) {
    stripped.erase(esc, stripped.find_first_of("mJ", esc) + 1 - esc);
  }
  // The "[31m" of the name is still in both texts: its escape character was already a blank, so
  // stripping does not touch it.
  EXPECT_EQ(stripped, plain);
  f.Colours(false);
  EXPECT_EQ(Write("ASC"), plain);
}

}  // namespace
}  // namespace zentary::testing
