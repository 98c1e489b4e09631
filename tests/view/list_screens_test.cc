// The plain and the colour file of every kind of list, read through the interpreter: the same
// characters, and in the colour file every cell in the colour its options give it.

#include <gtest/gtest.h>

#include <map>

#include "lists/single_list.h"
#include "lists/triple_list.h"
#include "support/view_test_support.h"
#include "text/cp437.h"
#include "view/ansi_interpreter.h"

namespace zentary::testing {
namespace {

struct ListScreensTest : ::testing::Test {
  ListFixture f;
  OptionsRecord& options = f.options;
  void SetUp() override {
    options.BoardName = "MY BOARD";
    f.AddUser("JOHN DOE", {.calls = 412, .uploads = 40});
    f.AddUser("MARY ANN SMITH", {.calls = 388, .uploads = 12});
    f.AddUser("PETER PAN", {.calls = 97});
  }
  // The plain and the colour file of single list `id` (or of triple list `triple`).
  std::pair<std::string, std::string> Files(int id, int triple = 0) {
    auto write = [&](const std::string& extension) {
      if (triple == 0) {
        f.WriteSingle(id, extension);
        return ReadFile(options.Lists[id].FileName + "." + extension);
      }
      f.WriteTriple(triple, extension);
      return ReadFile(options.Triples[triple - 1].FileName + "." + extension);
    };
    f.Colours(false);
    std::string plain = write("ASC");
    f.Colours();
    return {plain, write("SCR")};
  }
};

TEST_F(ListScreensTest, PlainAndColourFilesShowTheSameCharacters) {
  struct Case {
    const char* what;
    int id;
    int columns;
    int triple;
  };
  for (const Case& c :
       {Case{"two columns", kCallers, 2, 0}, Case{"three columns", kUploaders, 3, 0},
        Case{"points and legend", kBestUsers, 3, 0}, Case{"no box", kPosters, 4, 0},
        Case{"triple", 0, 0, 1}}) {
    SCOPED_TRACE(c.what);
    if (c.triple == 0) options.Lists[c.id].Columns = static_cast<std::uint16_t>(c.columns);
    auto [plain, colour] = Files(c.id, c.triple);
    ASSERT_NE(plain, colour);
    const ScreenGrid plainScreen = InterpretAnsi(plain);
    const ScreenGrid colourScreen = InterpretAnsi(colour);
    EXPECT_EQ(ScreenText(plainScreen), WithLineFeeds(plain));
    EXPECT_EQ(ScreenText(colourScreen), ScreenText(plainScreen));
    EXPECT_FALSE(plainScreen.cleared);
    EXPECT_TRUE(colourScreen.cleared);
    for (const ScreenRow& row : plainScreen.rows) {
      for (const Cell& cell : row) ASSERT_EQ(cell.attribute, kDefaultAttribute);
    }
  }
}

// What each cell of the two-column callers list (three callers) shows, by row: the runs of
// its roles, F frame, H heading, L legend, I place number, N name, V value, C credit.
const std::vector<std::string> kCallerRoles = {
    std::string(73, 'F'),
    "F" + std::string(71, 'H') + "F",
    std::string(73, 'F'),
    "F" + std::string(34, 'L') + "FF" + std::string(34, 'L') + "FF",
    std::string(73, 'F'),
    "F" + std::string(6, 'I') + std::string(20, 'N') + std::string(8, 'V') + "FF" +
        std::string(6, 'I') + std::string(20, 'N') + std::string(8, 'V') + "FF",
    "F" + std::string(6, 'I') + std::string(20, 'N') + std::string(8, 'V') + "FF" +
        std::string(6, 'I') + std::string(20, 'N') + std::string(8, 'V') + "FF",
    std::string(73, 'F'),
    std::string(19, 'C'),
    "",
};

TEST_F(ListScreensTest, EveryCellOfTheColourFileHasTheColourOfItsOptions) {
  struct ColourSet {
    const char* what;
    std::int16_t background, frame, heading, integer, legend, name, value;
    // The PC attribute each role shows. A dark foreground (0 to 7) begins with the reset
    // attribute, which also sets the background to black, and the background is set only at
    // the start of the file: after a dark frame colour every cell stands on black.
    std::map<char, std::uint8_t> expected;
  };
  const ColourSet sets[] = {
      {"defaults",
       1,
       11,
       12,
       15,
       10,
       14,
       13,
       {{'F', 0x1B}, {'H', 0x1C}, {'I', 0x1F}, {'L', 0x1A}, {'N', 0x1E}, {'V', 0x1D}, {'C', 0x1E}}},
      {"bright on green",
       2,
       15,
       9,
       14,
       11,
       10,
       12,
       {{'F', 0x2F}, {'H', 0x29}, {'I', 0x2E}, {'L', 0x2B}, {'N', 0x2A}, {'V', 0x2C}, {'C', 0x2E}}},
      {"dark colours",
       4,
       2,
       9,
       7,
       14,
       3,
       12,
       {{'F', 0x02}, {'H', 0x09}, {'I', 0x07}, {'L', 0x0E}, {'N', 0x03}, {'V', 0x0C}, {'C', 0x06}}},
  };
  for (const ColourSet& set : sets) {
    SCOPED_TRACE(set.what);
    options.Background = set.background;
    options.Frame = set.frame;
    options.Heading = set.heading;
    options.Integer = set.integer;
    options.Legend = set.legend;
    options.Name = set.name;
    options.Value = set.value;
    const ScreenGrid screen = InterpretAnsi(Files(kCallers).second);
    ASSERT_EQ(screen.rows.size(), kCallerRoles.size());
    for (std::size_t r = 0; r < kCallerRoles.size(); ++r) {
      ASSERT_EQ(screen.rows[r].size(), kCallerRoles[r].size()) << "row " << r;
      for (std::size_t c = 0; c < kCallerRoles[r].size(); ++c) {
        ASSERT_EQ(screen.rows[r][c].attribute, set.expected.at(kCallerRoles[r][c]))
            << "row " << r << " column " << c << " role " << kCallerRoles[r][c];
      }
    }
  }
}

}  // namespace
}  // namespace zentary::testing
