#include <gtest/gtest.h>

#include <filesystem>

#include "config/list_labels.h"
#include "config/menu_entries.h"
#include "shared/options.h"
#include "support/install_fixture.h"

namespace zentary::testing {
namespace {

using OptionScreensTest = InstallFixture;

// Where a prompt and its field stand, and what they show.
struct Placed {
  int row;
  int column;
  const char* text;
};

// Compares just as many characters as the expected text has. Whatever follows on the row is
// ignored, so a text that ends in blanks is the way to demand that nothing else stands behind it.
void ExpectPlaced(const ScreenImage& shown, std::initializer_list<Placed> places) {
  for (const Placed& p : places) {
    std::string text = p.text;
    EXPECT_EQ(shown.TextAt(p.row, p.column, static_cast<int>(text.size())), text)
        << "row " << p.row << " column " << p.column;
  }
}

TEST_F(OptionScreensTest, GeneralScreenPlacesEveryPromptAndField) {
  // A known name, so that the field can be checked with its blanks up to the full width of 40.
  state.options.BoardName = "The Board";
  Type({kKeyEscape});
  GeneralOptionsScreen(state);
  const ScreenImage& shown = Shown();
  ExpectPlaced(
      shown,
      {
          {1, 1, "Use arrow keys, <Backspace>, <ENTER>, etc to edit."},
          {2, 1, "Use <BACKSPACE> to clear out numbers.  Then enter \"calculator-style\"."},
          {3, 1, "Press <CTRL-ENTER> to save this screen of options, or press <ESC> to exit."},
          {7, 1, "Board name"},
          {7, 30, "The Board                               "},
          {9, 1, "FULL path for ACTIVITY LOG"},
          {11, 1, "FULL path for output"},
          {13, 1, "FULL path for user data file"},
          {15, 1, "Name of user data file"},
          {15, 30, "USERFILE.DAT"},
          {17, 1, "Extension for ASCII files"},
          {17, 30, "ASC"},
          {19, 1, "Extension for ANSI files"},
          {19, 30, "SCR"},
          {21, 1, "Count lists down to #1 ?"},
          {21, 30, "N"},
      });
  EXPECT_EQ(shown.At(1, 1).attr, 0x0E);
  EXPECT_EQ(shown.At(7, 1).attr, 0x0E);   // PromptAttr
  EXPECT_EQ(shown.At(7, 30).attr, 0x5E);  // EditAttr: the cursor starts on the board name
  EXPECT_EQ(shown.At(9, 30).attr, 0x1E);  // FieldAttr
  EXPECT_EQ(shown.At(9, 69).attr, 0x1E);  // 40 columns wide
  EXPECT_EQ(shown.At(9, 70).attr, 0x0E);
  EXPECT_EQ(shown.cursorRow, 7);
  EXPECT_EQ(shown.cursorColumn, 30);
}

TEST_F(OptionScreensTest, PathsTypedTheLinuxWayAreShownAndSavedAsTheyStand) {
  OptionsRecord stored = DefaultOptions();
  stored.Version = kOptionsVersion;
  // The three paths already end in a separator, so loading has none to add and the saved file must
  // equal the stored one byte for byte.
  stored.ActivityLogPath = "/srv/board/";
  stored.OutputPath = "/srv/board/bulletins/";
  stored.UserFilePath = "..\\board\\";
  WriteFile("Zentary.OPT", FormatOptionsFile(stored));
  LoadOptions(services, state.options);
  state.options.Version = kOptionsVersion;
  Type({kKeyCtrlEnter});
  GeneralOptionsScreen(state);
  // The blank at the end of each text shows that no second separator was put behind the path.
  ExpectPlaced(
      Shown(),
      {{9, 30, "/srv/board/ "}, {11, 30, "/srv/board/bulletins/ "}, {13, 30, "..\\board\\ "}});
  EXPECT_EQ(OptionsFile(), FormatOptionsFile(stored));
}

TEST_F(OptionScreensTest, GeneralScreenShowsTheFurtherLogsOnItsFreeRows) {
  Type({kKeyEscape});
  GeneralOptionsScreen(state);
  EXPECT_EQ(Shown().TextAt(23, 1, 80), std::string(80, ' '));  // one node: nothing
  EXPECT_EQ(Shown().TextAt(24, 1, 80), std::string(80, ' '));

  // The line that begins with ";" is a remark and does not appear on the screen; the two names are
  // joined by a comma and a blank.
  WriteFile("Zentary.NOD", "; nodes 2 and 3\r\nnode2\\ACTIVITY.LOG\r\n/srv/node3/activity.log\r\n");
  Type({kKeyEscape});
  GeneralOptionsScreen(state);
  ExpectPlaced(Shown(),
               {
                   {23, 1, "Further activity logs, from Zentary.NOD (edit that file by hand):"},
                   {24, 1, "node2\\ACTIVITY.LOG, /srv/node3/activity.log "},
                   {21, 1, "Count lists down to #1 ?"},
               });
  EXPECT_EQ(Shown().At(24, 1).attr, 0x0E);
  EXPECT_EQ(Shown().cursorRow, 7);  // no field there: the screen edits as before

  std::string many;
  // Eight names of 29 characters and their separators come to 246, far more than the 80 columns of
  // the row, so the text is cut and "..." takes columns 78 to 80.
  for (int n = 2; n <= 9; ++n) many += "/srv/board/node" + std::to_string(n) + "/ACTIVITY.LOG\n";
  WriteFile("Zentary.NOD", many);
  Type({kKeyEscape});
  GeneralOptionsScreen(state);
  EXPECT_EQ(Shown().TextAt(24, 78, 3), "...");
}

// A directory field that names a file (the log itself, typed as a sysop types it) is said when
// the screen is left, and the value is kept as typed; a directory, or a name where nothing
// stands yet, says nothing and asks for no key.
TEST_F(OptionScreensTest, ADirectoryFieldThatNamesAFileIsSaidWhenTheScreenIsLeft) {
  WriteFile("ACTIVITY.LOG", "");
  std::filesystem::create_directory("BULLETIN");
  Type({kKeyTab});
  TypeText("activity.log");
  Type({kKeyEnter});
  TypeText("BULLETIN\\");
  Type({kKeyEnter});
  TypeText("NOWHERE\\");
  Type({kKeyCtrlEnter, kKeyEnter});
  GeneralOptionsScreen(state);
  ExpectPlaced(Shown(), {{23, 1, "FULL path for ACTIVITY LOG names a file, not a directory:"},
                         {24, 1, "activity.log "},
                         {25, 29, "Press ENTER to continue."}});
  EXPECT_EQ(backend.KeysLeft(), 0u);
  EXPECT_EQ(state.options.ActivityLogPath, "activity.log");

  state.options.ActivityLogPath = "";
  Type({kKeyEscape});
  GeneralOptionsScreen(state);  // a further key asked for would end the script with a throw
  EXPECT_EQ(Shown().TextAt(23, 1, 80), std::string(80, ' '));
}

TEST_F(OptionScreensTest, CtrlEnterSavesEveryOption) {
  Type({kKeyCtrlY});
  TypeText("My Board");
  Type({kKeyTab});
  TypeText("C:\\WC");
  // Six times Enter leads from the activity log path over the output path, user data path, user
  // file name and both extensions to the count-down field. The "y" is still under the cursor when
  // Ctrl-Enter comes and is saved with the rest.
  Type({kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, 'y', kKeyCtrlEnter});
  GeneralOptionsScreen(state);
  OptionsRecord expected = DefaultOptions();
  expected.Version = 250;
  expected.BoardName = "My Board";
  expected.ActivityLogPath = "C:\\WC";  // stored as typed; the backslash comes at the next load
  expected.CountDown = true;
  EXPECT_EQ(OptionsFile(), FormatOptionsFile(expected));
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

TEST_F(OptionScreensTest, CtrlEnterWithoutChangesStillWritesTheFile) {
  Type({kKeyCtrlEnter});
  GeneralOptionsScreen(state);
  // The file starts with the version on a line of its own, and it is written even though nothing
  // was edited.
  EXPECT_EQ(OptionsFile().substr(0, 5), "250\r\n");
}

TEST_F(OptionScreensTest, EscAndPageKeysKeepChangesInMemoryAndWriteNothing) {
  // This is no valid options file. The screens do not read it, and finding it unchanged later
  // proves that neither Esc nor the page keys wrote anything.
  WriteFile("Zentary.OPT", "old");
  Type({'X', kKeyTab, 'Y', kKeyEscape});
  GeneralOptionsScreen(state);
  EXPECT_EQ(state.options.BoardName, "X");       // left with Tab: kept
  EXPECT_EQ(state.options.ActivityLogPath, "");  // under the cursor at Esc: dropped
  Type({kKeyTab, 'P', kKeyPageDown});
  GeneralOptionsScreen(state);
  EXPECT_EQ(state.options.ActivityLogPath, "P");  // PgDn stores the field under the cursor
  Type({kKeyPageUp});
  GeneralOptionsScreen(state);
  EXPECT_EQ(OptionsFile(), "old");
  // The next save from any screen writes what is in memory.
  Type({kKeyCtrlEnter});
  CategoryListScreen(state);
  OptionsRecord expected = DefaultOptions();
  expected.Version = 250;
  expected.BoardName = "X";
  expected.ActivityLogPath = "P";
  EXPECT_EQ(OptionsFile(), FormatOptionsFile(expected));
}

TEST_F(OptionScreensTest, AListNameOrExtensionThatWouldReplaceABoardFileIsRefusedWithWhy) {
  WriteFile("Zentary.NOD", "NODE2.LOG\r\n");
  struct Case {
    void (*screen)(InstallState&);
    const char* callersName;  // set before the screen
    const char* colourExtension;
    std::vector<int> tabs;  // to the field
    const char* typed;
    const char* reason;
  };
  const std::vector<int> toName = {kKeyTab, kKeyTab, kKeyTab};
  const std::vector<int> toAscii(5, kKeyTab);
  const std::vector<int> toAnsi(6, kKeyTab);
  const std::vector<Case> cases = {
      {CategoryListScreen, "ZentyCAL", "SCR", toName, "Zentary", "Zentary.ASC"},
      {CategoryListScreen, "ZentyCAL", "LOG", toName, "node2", "NODE2.LOG"},
      {GeneralOptionsScreen, "ACTIVITY", "SCR", toAnsi, "LOG", "ACTIVITY.LOG"},
      {GeneralOptionsScreen, "USERFILE", "SCR", toAscii, "DAT", "USERFILE.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    state.options = DefaultOptions();
    state.options.Lists[kCallers].FileName = c.callersName;
    state.options.AnsiExtension = c.colourExtension;
    const OptionsRecord before = state.options;
    const int beeps = backend.beeps();
    for (int key : c.tabs) backend.Type(key);
    Type({kKeyCtrlY});
    TypeText(c.typed);
    Type({kKeyTab, kKeyEscape});
    c.screen(state);
    EXPECT_EQ(backend.beeps(), beeps + 1);
    EXPECT_EQ(FormatOptionsFile(state.options), FormatOptionsFile(before));
    const std::string why = Shown().TextAt(4, 1, 80);
    EXPECT_NE(why.find("Not allowed: list file"), std::string::npos) << why;
    EXPECT_NE(why.find("replace the board's " + std::string(c.reason)), std::string::npos) << why;
  }
  // A name of its own passes, and the reason goes once a value passes.
  state.options = DefaultOptions();
  Type({kKeyTab, kKeyTab, kKeyTab, kKeyCtrlY});
  TypeText("Zentary");
  Type({kKeyTab, kKeyCtrlY});
  TypeText("MyCalls");
  Type({kKeyTab, kKeyEscape});
  CategoryListScreen(state);
  EXPECT_EQ(state.options.Lists[kCallers].FileName, "MyCalls");
  EXPECT_EQ(Shown().TextAt(4, 1, 80), std::string(80, ' '));
}

// The seven categories take every second row from 8 to 20, so row 22 must be empty. Numbers stand
// right-aligned, in 5 columns for Number and 6 for Points.
TEST_F(OptionScreensTest, CategoryScreenRowsAndColumns) {
  Type({kKeyEscape});
  CategoryListScreen(state);
  const ScreenImage& shown = Shown();
  ExpectPlaced(shown,
               {
                   {6, 1, "Item         Columns  Down  Number       File name         Points"},
                   {8, 1, "Calls"},
                   {8, 18, "2"},
                   {8, 24, "N"},
                   {8, 30, "   30"},
                   {8, 42, "ZentyCAL"},
                   {8, 60, "     1"},
                   {10, 1, "Messages"},
                   {12, 1, "Uploads"},
                   {14, 1, "Downloads"},
                   {14, 60, "    -5"},
                   {16, 1, "Doors opened"},
                   {18, 1, "Carrier drops"},
                   {20, 1, "Security errors"},
                   {20, 42, "ZentySEC"},
                   {20, 60, "    -4"},
               });
  EXPECT_EQ(shown.TextAt(22, 1, 10), std::string(10, ' '));
  EXPECT_EQ(shown.At(8, 18).attr, 0x5E);  // the cursor starts on Columns of "Calls"
  EXPECT_EQ(shown.cursorColumn, 18);
}

TEST_F(OptionScreensTest, CategoryScreenRefusesColumnsOutsideTwoToThreeAndSavesPoints) {
  // Columns: 1 and 4 refused (beep, old value), then 3 accepted; Points of Calls -5.
  Type({kKeyBackspace, '1', kKeyTab, kKeyBackspace, '4', kKeyTab, kKeyBackspace, '3', kKeyTab,
        kKeyTab, kKeyTab, kKeyTab, kKeyCtrlY, '5', '-', kKeyCtrlEnter});
  // After a refusal the cursor stays in the field with the old value, which is why each new try
  // begins with Backspace. Once 3 is accepted, four Tabs in all lead over Down, Number and File
  // name to Points. There the minus typed after the 5 turns it into -5.
  CategoryListScreen(state);
  EXPECT_EQ(backend.beeps(), 2);
  EXPECT_EQ(state.options.Lists[kCallers].Columns, 3);
  EXPECT_EQ(state.options.Lists[kCallers].Points, -5);
  // The file has its own order: file name, count-down flag, columns, number, points.
  EXPECT_NE(OptionsFile().find("ZentyCAL N 3    30     -5\r\n"), std::string::npos);
}

TEST_F(OptionScreensTest, PointScreenRowsAndTheNewestUsersLimit) {
  // Down from Columns of "Newest users" goes to the next row; Number of newest users:
  // 41 refused, 40 accepted; 0 accepted on "Top users".
  Type({kKeyTab, kKeyTab, kKeyCtrlY, '4', '1', kKeyTab, kKeyCtrlY, '4', '0', kKeyDown, kKeyCtrlY,
        '0', kKeyCtrlEnter});
  // Two Tabs lead from Columns to Number. The Tab after 41 is refused with a beep and leaves the
  // cursor there; after 40, Down goes to the Number of the row below, "Top users", where the 0 is
  // typed.
  PointListScreen(state);
  // The image from before the first key, since the later ones already show edited numbers.
  const ScreenImage& first = backend.shownAtKey().front();
  ExpectPlaced(first, {
                          {6, 1, "Item         Columns  Down  Number       File name"},
                          {8, 1, "Newest users"},
                          {8, 30, "   30"},
                          {8, 42, "ZentyNEW"},
                          {10, 1, "Top users"},
                          {12, 1, "Bottom users"},
                          {14, 1, "All users"},
                          {14, 30, " 1500"},
                          {14, 42, "ZentyALL"},
                      });
  EXPECT_EQ(first.TextAt(6, 60, 6), "      ");
  EXPECT_EQ(first.TextAt(8, 60, 6), "      ");  // no Points on these rows
  EXPECT_EQ(backend.beeps(), 1);
  // The limit of 40 is itself allowed.
  EXPECT_EQ(state.options.Lists[kNewestUsers].Number, 40);
  EXPECT_EQ(state.options.Lists[kBestUsers].Number, 0);
}

TEST_F(OptionScreensTest, TripleScreenFieldsAndCategoryCycling) {
  // Category 10, "All users", lies beyond the 0 to 9 that the keys step through, so it can come
  // from the record but not from "+" or "-".
  state.options.Triples[0].Categories = {9, 0, 10};
  // To the categories of triple 1: "+" on "Bottom users", "-" on "Calls", and "+" on a
  // category of 10 read from the file.
  Type({kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, '+', kKeyTab, '-', kKeyTab, ' ',
        kKeyCtrlEnter});
  // The six Tabs pass Number and File name of the three lists. Then "+" takes 9 to 0, "-" takes 0
  // to 9, and the blank, which steps forward like "+", takes 10 to 0.
  TripleListScreen(state);
  const ScreenImage& first = backend.shownAtKey().front();
  ExpectPlaced(first, {
                          {4, 1, "Use \"+\" and \"-\" keys to change triple list categories."},
                          {6, 1, "Item            Number         File name"},
                          {8, 1, "Triple list 1"},
                          {8, 18, "   15"},
                          {8, 32, "ZentyTR1"},
                          {10, 1, "Triple list 2"},
                          {12, 1, "Triple list 3"},
                          {12, 32, "ZentyTR3"},
                          {21, 1, "Triple list 1 categories"},
                          {21, 26, "Bottom users   "},
                          {21, 44, "Calls"},
                          {21, 62, "All users      "},
                          {23, 1, "Triple list 2 categories"},
                          {23, 26, "Messages"},
                          {23, 44, "Doors opened"},
                          {23, 62, "Top users"},
                          {25, 1, "Triple list 3 categories"},
                          {25, 62, "Bottom users"},
                      });
  // Keys 0 to 5 are the Tabs and key 6 is the "+", so image 7 is the first to show its effect. The
  // ten blanks behind "Calls" check that the longer "Bottom users" was wiped.
  const ScreenImage& afterPlus = backend.shownAtKey()[7];
  EXPECT_EQ(afterPlus.TextAt(21, 26, 15), "Calls          ");
  EXPECT_EQ(afterPlus.At(21, 26).attr, 0x5E);
  // The extra parentheses are needed because the preprocessor would otherwise split the macro's
  // arguments at the commas of the array.
  EXPECT_EQ((state.options.Triples[0].Categories), (std::array<std::int8_t, 3>{0, 9, 0}));
  EXPECT_NE(OptionsFile().find("ZentyTR1  15  0  9  0\r\n"), std::string::npos);
}

// CycleCategory changes the value in place and returns the label of the new one. Up from 9 or
// above gives 0; down from 0 or below, or from 10, gives 9. A step of 0 only looks the label up
// and leaves even an odd value alone: 10 is "All users", while 50 has an empty label.
TEST(CycleCategoryTest, StepsThroughZeroToNine) {
  struct Case {
    int value, step, expected;
    const char* label;
  };
  const Case cases[] = {
      {0, +1, 1, "Messages"},      {8, +1, 9, "Bottom users"},
      {9, +1, 0, "Calls"},         {10, +1, 0, "Calls"},
      {0, -1, 9, "Bottom users"},  {10, -1, 9, "Bottom users"},
      {-3, -1, 9, "Bottom users"}, {10, 0, 10, "All users"},
      {5, 0, 5, "Carrier drops"},  {50, 0, 50, ""},
  };
  for (const Case& c : cases) {
    // A variable of the field's own type is needed, since the call writes the stepped value back
    // into it.
    std::int8_t value = static_cast<std::int8_t>(c.value);
    EXPECT_EQ(CycleCategory(value, c.step), c.label) << c.value << " " << c.step;
    EXPECT_EQ(value, c.expected);
  }
}

}  // namespace
}  // namespace zentary::testing
