/*
 * Checks the files that hold one ranked list: box, headings, places, credit line and, for point
 * lists, the legend of weights. The fixture ranks and writes a list under its options, and the
 * tests compare the bytes read back, with expected text converted to code page 437. Colours have
 * to be set through the fixture before a write, and they stay in force for later writes until set
 * again. Whole files are compared for the main layouts, and searched or cut for the variants.
 */
#include "lists/single_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lists/colours.h"
#include "platform/run_error.h"
#include "support/list_fixture.h"

namespace zentary::testing {
namespace {

// A board named MY BOARD with the three callers of the usual example and, for the point
// lists, points equal to the calls.
struct SingleListTest : ::testing::Test {
  ListFixture f;
  OptionsRecord& options = f.options;
  void SetUp() override {
    options.BoardName = "MY BOARD";
    // These are the numbers the legend prints, kept equal to the weights that the points are
    // counted with.
    for (int k = 0; k < kCategoryCount; ++k) options.Lists[k].Points = k == 0 ? 1 : 0;
    f.Weights({1, 0, 0, 0, 0, 0, 0});
    f.AddUser("JOHN DOE            ", {.calls = 412});
    f.AddUser("MARY ANN SMITH      ", {.calls = 388});
    f.AddUser("PETER PAN           ", {.calls = 97});
  }
  // Reads from the current directory, so tests that set OutputPath call WriteSingle themselves.
  std::string Write(int id, const std::string& extension = "ASC") {
    f.WriteSingle(id, extension);
    return ReadFile(options.Lists[id].FileName + "." + extension);
  }
};

// Three users in two columns need two rows. The free place 4 is still written, with its number and
// 0, while the title counts the three entries.
TEST_F(SingleListTest, TwoColumnCallersFileByteForByte) {
  EXPECT_EQ(
      Write(kCallers),
      Cp437(CrLfLines({"╔═══════════════════════════════════════════════════════════════════════╗",
                       "║                        TOP 3 MY BOARD CALLERS                         ║",
                       "╠═══════════════════════════════════╤═══════════════════════════════════╣",
                       "║     NAME                    CALLS │     NAME                    CALLS ║",
                       "╠═══════════════════════════════════╪═══════════════════════════════════╣",
                       "║   1> JOHN DOE                 412 │   2> MARY ANN SMITH           388 ║",
                       "║   3> PETER PAN                 97 │   4>                            0 ║",
                       "╚═══════════════════════════════════╧═══════════════════════════════════╝",
                       "Produced by Zentary"})));
}

// Two rows of three columns are filled downwards, so place 3 starts the second column. Points take
// 7 characters and leave 12 for the name, which is why MARY ANN SMITH with 14 is shortened here.
TEST_F(SingleListTest, ThreeColumnPointListDownwardsByteForByte) {
  f.AddUser("CHRISTOPHER JONES", {.calls = 5});
  options.Lists[kBestUsers].Columns = 3;
  options.Lists[kBestUsers].Down = true;
  EXPECT_EQ(Write(kBestUsers),
            Cp437(CrLfLines(
                {"╔═════════════════════════════════════════════════════════════════════════════╗",
                 "║                          TOP 4 MY BOARD BEST USERS                          ║",
                 "╠═════════════════════════╤═════════════════════════╤═════════════════════════╣",
                 "║     NAME         POINTS │     NAME         POINTS │     NAME         POINTS ║",
                 "╠═════════════════════════╪═════════════════════════╪═════════════════════════╣",
                 "║   1 JOHN DOE        412 │   3 PETER PAN        97 │   5                   0 ║",
                 "║   2 M. ANN SMITH    388 │   4 C. JONES          5 │   6                   0 ║",
                 "╚═════════════════════════╧═════════════════════════╧═════════════════════════╝",
                 "Produced by Zentary",
                 "  Calls.....................     1    Messages..................     0",
                 "  Uploads...................     0    Downloads.................     0",
                 "  Doors.....................     0    Carrier drops.............     0",
                 "  Security violations.......     0"})));
}

// Counts need only 5 characters, so the name gets 14 and MARY ANN SMITH stays whole; CHRISTOPHER
// JONES with 17 does not. Counting down puts the free places 6 and 5 at the top.
TEST_F(SingleListTest, ThreeColumnCategoryListCountingDown) {
  f.AddUser("CHRISTOPHER JONES", {.calls = 5});
  options.Lists[kCallers].Columns = 3;
  options.CountDown = true;
  std::string text = Write(kCallers);
  EXPECT_NE(text.find(Cp437("║     NAME          CALLS │     NAME          CALLS │")),
            std::string::npos);
  EXPECT_NE(
      text.find(Cp437(CrLfLines(
          {"║   6                   0 │   5                   0 │   4 C. JONES          5 ║",
           "║   3 PETER PAN        97 │   2 MARY ANN SMITH  388 │   1 JOHN DOE        412 ║"}))),
      std::string::npos)
      << Cp437ToUtf8(text);
}

// Without an entry no row is written, but the box and its headings are. The empty board name
// leaves both blanks around it in the title.
TEST_F(SingleListTest, EmptyListAndEmptyBoardName) {
  options.BoardName = "";
  EXPECT_EQ(
      Write(kUploaders),
      Cp437(CrLfLines({"╔═══════════════════════════════════════════════════════════════════════╗",
                       "║                           TOP 0  UPLOADERS                            ║",
                       "╠═══════════════════════════════════╤═══════════════════════════════════╣",
                       "║     NAME                    FILES │     NAME                    FILES ║",
                       "╠═══════════════════════════════════╪═══════════════════════════════════╣",
                       "╚═══════════════════════════════════╧═══════════════════════════════════╝",
                       "Produced by Zentary"})));
}

TEST_F(SingleListTest, ColumnsOtherThanTwoOrThreeWriteNoBox) {
  options.Lists[kAllUsers].Columns = 1;
  options.Lists[kCallers].Columns = 4;
  f.Colours();
  // The screen is still cleared and the background set, but the frame colour is absent because it
  // comes with the box.
  EXPECT_EQ(Write(kCallers), "\x1b[2J\x1b[0;44m\x1b[33mProduced by Zentary\r\n\x1b[1;33;40m");
  f.Colours(false);
  std::string all = Write(kAllUsers);
  // The credit line is 19 characters plus the line end, so the legend of a point list starts at
  // 21.
  EXPECT_EQ(all.substr(0, 21), "Produced by Zentary\r\n");
  EXPECT_EQ(all.substr(21, 30), "  Calls.....................  ");
}

// The colour file differs from the plain file only by the ANSI sequences at their places.
TEST_F(SingleListTest, ColourFileIsThePlainFileWithSequencesInserted) {
  // Removes each sequence from its escape character to its final letter: J ends the clearing of
  // the screen, m a colour. For "\x1b[1;36m" at position 0 the m is at 6, so 7 characters go. This
  // works because names cannot bring an escape character into the file.
  auto stripped = [](std::string text) {
    for (std::size_t esc; (esc = text.find('\x1b')) != std::string::npos;) {
      text.erase(esc, text.find_first_of("mJ", esc) + 1 - esc);
    }
    return text;
  };
  for (int columns : {2, 3}) {
    for (int id : {kCallers, kNewestUsers, kWorstUsers, kAllUsers}) {
      options.Lists[id].Columns = static_cast<std::uint16_t>(columns);
      f.Colours(false);
      std::string plain = Write(id, "ASC");
      f.Colours();
      std::string colour = Write(id, "SCR");
      EXPECT_EQ(plain.find('\x1b'), std::string::npos);
      EXPECT_EQ(stripped(colour), plain) << id;
      f.Colours(false);
      // Writing in colour must leave nothing behind that a later plain file would pick up.
      EXPECT_EQ(Write(id, "ASC"), plain);  // a plain file after a colour file
    }
  }
  options.Lists[kCallers].Columns = 2;
  f.Colours();
  std::string colour = Write(kCallers, "SCR");
  // 4 + 7 + 7 characters of sequences and 4 of the frame make 22; in code page 437 each frame
  // character is one byte.
  EXPECT_EQ(colour.substr(0, 22), "\x1b[2J\x1b[0;44m\x1b[1;36m" + Cp437("╔═══"));
  EXPECT_NE(colour.find(Cp437("║\x1b[1;32m     NAME                    CALLS\x1b[1;36m │")),
            std::string::npos);
  EXPECT_NE(colour.find(Cp437("║\x1b[1;37m   1> \x1b[1;33mJOHN DOE            \x1b[1;35m     412"
                              "\x1b[1;36m │")),
            std::string::npos);
  EXPECT_NE(colour.find(Cp437("╝\r\n\x1b[33mProduced by Zentary\r\n\x1b[1;33;40m")),
            std::string::npos);
}

TEST_F(SingleListTest, ControlCharactersOfNamesAreWrittenAsBlanks) {
  // Each control character becomes one blank, so the columns keep their width. Both names have at
  // most 11 characters and are therefore not shortened in three columns, which would hide the text
  // searched for.
  f.AddUser("EVIL\x1b[2J\x07X", {.calls = 9000});
  WriteFile("USERFILE.DAT", BoardRecord("", 0) + BoardRecord("NEW\x1b[5m\x07ONE", 1));
  for (int columns : {2, 3}) {
    for (int id : {kCallers, kNewestUsers}) {
      options.Lists[id].Columns = static_cast<std::uint16_t>(columns);
      std::string text = Write(id);
      for (char c : text) {
        // The frame characters lie above 127 and would be negative where char is signed, hence the
        // cast.
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 || c == '\r' || c == '\n')
            << "byte " << int(c) << " in list " << id;
      }
      EXPECT_NE(text.find(id == kCallers ? "EVIL [2J X" : "NEW [5m ONE"), std::string::npos);
    }
  }
  f.Colours();
  std::string colour = Write(kCallers, "SCR");
  EXPECT_NE(colour.find("\x1b[1;33mEVIL [2J X"), std::string::npos);
  // The file does begin with a real "\x1b[2J", so the search includes the bell that followed it in
  // the name.
  EXPECT_EQ(colour.find("\x1b[2J\x07"), std::string::npos);
}

TEST_F(SingleListTest, MissingOutputDirectoryIsError3AndWritesNothing) {
  options.OutputPath = "missing\\";
  try {
    f.WriteSingle(kCallers, "ASC");
    FAIL() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kPathNotFound);
    EXPECT_NE(std::string(error.what()).find("missing\\ZentyCAL.ASC"), std::string::npos);
  }
  // The failed write leaves no file behind, not even a partly written or temporary one.
  EXPECT_EQ(ListDirectory(), "");
}

TEST_F(SingleListTest, OutputPathAndExtensionMakeTheFileName) {
  std::filesystem::create_directory("out");
  // The path keeps its DOS backslash, yet the file has to land in the directory made above.
  options.OutputPath = "out\\";
  options.Lists[kPosters].FileName = "POST";
  f.WriteSingle(kPosters, "TXT");
  EXPECT_EQ(ListDirectory("out"), "POST.TXT");
}

}  // namespace
}  // namespace zentary::testing
