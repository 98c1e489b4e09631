/*
 * Checks the text helpers that lists are laid out with: fitting names into a column, aligning text
 * and numbers, mapping grid cells to places, writing the closing lines and building the file name.
 * Most are called directly with small inputs and compared with exact results. The closing lines go
 * through an OutputFile and are read back from disk, so line ends and field widths are checked as
 * bytes.
 */
#include "lists/list_layout.h"

#include <gtest/gtest.h>

#include "lists/single_list.h"
#include "support/list_fixture.h"

namespace zentary::testing {
namespace {

TEST(AbbreviateNameTest, ShortensToInitialAndFillsToTheWidth) {
  struct Case {
    const char* name;
    std::size_t width;
    const char* shown;
  };
  // Shortening starts only when the trimmed name is wider than the field. MARY ANN SMITH has 14
  // characters: it stays whole at width 14, and at 12 only its first word shrinks to an initial.
  // Control characters at the ends are trimmed like blanks.
  for (Case c :
       {Case{"MARY ANN SMITH", 12, "M. ANN SMITH"}, Case{"CHRISTOPHER JONES", 12, "C. JONES    "},
        Case{"MARY ANN SMITH", 14, "MARY ANN SMITH"},
        Case{"  JOHN DOE      ", 8, "JOHN DOE"},  // trimmed before the test
        Case{"\x01JOHN SMITH\t", 10, "JOHN SMITH"},
        Case{"CHRISTOPHERUS-MAXIMUS", 17, "CHRISTOPHERUS-MAX"},  // no blank: cut
        Case{"BARTHOLOMEW LONGNAMESON", 17, "B. LONGNAMESON   "},
        Case{"A VERYLONGSURNAMEINDEED", 12, "A. VERYLONGS"},  // still cut to the width
        Case{"", 5, "     "}}) {
    EXPECT_EQ(AbbreviateName(c.name, c.width), c.shown) << c.name << " in " << c.width;
  }
}

TEST(ListTextTest, CentringAndRightAlignment) {
  // An odd number of spare blanks puts the extra one on the right: 5 spare are split 2 and 3.
  EXPECT_EQ(Centre("AB", 7), "  AB   ");
  EXPECT_EQ(Centre("ABC", 7), "  ABC  ");
  EXPECT_EQ(Centre("", 3), "   ");
  EXPECT_EQ(Centre("TOO LONG", 4), "TOO LONG");
  EXPECT_EQ(RightAlign(-5, 6), "    -5");
  EXPECT_EQ(RightAlign(-1000000, 7), "-1000000");  // wider than its field: written in full
}

TEST(GridPlaceTest, EveryArrangementOfDownAndCountDown) {
  // The places of every row of a grid, cell by cell, for n = 5 (and the grid's empty place 6).
  auto grid = [](bool down, bool countDown, int columns, int n) {
    // Rounds up so that the last row may be partly filled: 5 places in 2 columns need 3 rows,
    // which leaves a sixth cell.
    int rows = (n + columns - 1) / columns;
    std::vector<std::vector<int>> places(rows);
    for (int i = 1; i <= rows; ++i) {
      for (int c = 1; c <= columns; ++c) {
        places[i - 1].push_back(GridPlace(down, countDown, columns, rows, i, c));
      }
    }
    return places;
  };
  using Grid = std::vector<std::vector<int>>;
  EXPECT_EQ(grid(false, false, 2, 5), (Grid{{1, 2}, {3, 4}, {5, 6}}));
  EXPECT_EQ(grid(true, false, 2, 5), (Grid{{1, 4}, {2, 5}, {3, 6}}));
  // Counting down mirrors the place within the full grid, rows x columns + 1 - place, so the empty
  // place 6 comes first and place 1 last.
  EXPECT_EQ(grid(false, true, 2, 5), (Grid{{6, 5}, {4, 3}, {2, 1}}));
  EXPECT_EQ(grid(true, true, 2, 5), (Grid{{6, 3}, {5, 2}, {4, 1}}));
  EXPECT_EQ(grid(false, false, 3, 7), (Grid{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
  EXPECT_EQ(grid(true, false, 3, 7), (Grid{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}));
  EXPECT_EQ(grid(false, true, 3, 7), (Grid{{9, 8, 7}, {6, 5, 4}, {3, 2, 1}}));
  EXPECT_EQ(grid(true, true, 3, 7), (Grid{{9, 6, 3}, {8, 5, 2}, {7, 4, 1}}));
  Grid down30 = grid(true, false, 3, 30);
  EXPECT_EQ(down30.front(), (std::vector<int>{1, 11, 21}));
  EXPECT_EQ(down30.back(), (std::vector<int>{10, 20, 30}));
  Grid countDown30 = grid(false, true, 2, 30);
  EXPECT_EQ(countDown30.front(), (std::vector<int>{30, 29}));
  EXPECT_EQ(countDown30.back(), (std::vector<int>{2, 1}));
}

TEST(ListTextTest, CreditLineAndPointsLegend) {
  ListFixture f;
  // Six characters, which fill the legend's number field with no blank left before them.
  f.options.Lists[kDownloaders].Points = -12345;
  {
    OutputFile file(f.test.services, "LEGEND.TXT");
    ListAppearance a;
    a.Credit = "<c>";
    a.Closing = "<z>";
    WriteCreditLine(file, a);
    WritePointsLegend(file, f.options);
    // The file is committed and its object gone before the text is read back.
    file.Commit();
  }
  EXPECT_EQ(ReadFile("LEGEND.TXT"),
            "<c>Produced by Zentary\r\n"
            "<z>  Calls.....................     1    Messages..................     3\r\n"
            "  Uploads...................    20    Downloads.................-12345\r\n"
            "  Doors.....................     2    Carrier drops.............    -2\r\n"
            "  Security violations.......    -4\r\n");
}

TEST(ListTextTest, FileNameIsCutTo53Characters) {
  OptionsRecord options = DefaultOptions();
  // 40 characters of path, 8 of name and 4 of extension make 52, which still fits.
  options.OutputPath = std::string(39, 'd') + "\\";
  EXPECT_EQ(ListFileName(options, "ZentyCAL", "ASC"), options.OutputPath + "ZentyCAL.ASC");
  // 44 characters of path, 8 of name and the dot reach 53, so the whole extension is cut off.
  options.OutputPath = std::string(43, 'd') + "\\";  // a longer path than an option can hold
  EXPECT_EQ(ListFileName(options, "ZentyCAL", "ASC"), options.OutputPath + "ZentyCAL.");
}

}  // namespace
}  // namespace zentary::testing
