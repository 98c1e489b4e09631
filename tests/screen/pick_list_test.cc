/*
 * Drives RunPickList and FindPickItem with scripted keys and checks the outcome, the highlight and
 * the drawn cells. A test queues its keys on the backend before the run, which takes them in turn,
 * moves list.highlighted and returns how it ended. Items are numbered from 1, and FindPickItem
 * returns 0 when nothing matches. The images in shownAtKey() show the screen as it stood when keys
 * were read, so at(0) is the list as first drawn.
 */
#include <gtest/gtest.h>

#include "screen/keys.h"
#include "screen/pick_list.h"
#include "support/headless_backend.h"

namespace zentary {
namespace {

// Each item begins with a blank, which the letter search passes over: P finds " Point list
// options".
const std::vector<std::string> kMenu = {
    " General options (board name & paths)",
    " Category options (calls, etc) ",
    " Point list options (best users, etc)",
    " Triple list options (any 3 lists)",
    " ANSI color selection",
    " Edit user records",
    " Purge deleted users from Zentary data file",
    " List user records on printer",
    " Quit program",
};

// The frame is given as left, top, right, bottom. Rows 8 to 16 inside it hold the nine items
// exactly.
PickList Menu(int highlighted) {
  PickList list;
  list.frame = ScreenRect{18, 7, 63, 17};
  list.items = kMenu;
  list.highlighted = highlighted;
  list.colours = PickColours{0x0E, 0x0A, 0x07, 0x5E, 0x0E, 0x0E};
  return list;
}

TEST(PickListTest, LetterSearchStartsAtTheHighlightWrapsAndChoosesAtOnce) {
  // Two entries begin with P: 3 and 7.
  const int expected[] = {0, 3, 3, 3, 7, 7, 7, 7, 3, 3};
  // expected is indexed by the starting highlight, so its entry 0 is a filler. From 3 the search
  // gives 3, the highlighted item itself; from 8 it passes 9 and wraps to 3.
  for (int from = 1; from <= 9; ++from) {
    for (int key : {'P', 'p'}) {
      HeadlessBackend backend;
      Screen screen(backend);
      PickList list = Menu(from);
      backend.Type(key);
      EXPECT_EQ(RunPickList(screen, list), PickOutcome::kChosen) << from;
      EXPECT_EQ(list.highlighted, expected[from]) << "from " << from;
    }
  }
}

TEST(PickListTest, CharactersThatBeginNoItemAreIgnored) {
  HeadlessBackend backend;
  Screen screen(backend);
  PickList list = Menu(2);
  backend.Type({'Z', '5', ' ', kKeyF1, kKeyEscape});
  EXPECT_EQ(RunPickList(screen, list), PickOutcome::kAbandoned);
  EXPECT_EQ(list.highlighted, 2);
  EXPECT_EQ(FindPickItem(kMenu, 9, 'q'), 9);
  EXPECT_EQ(FindPickItem(kMenu, 1, 'z'), 0);
}

// The name with ü is written with the octal \201 because after \x81 the B and E would be read as
// further hex digits.
TEST(PickListTest, LetterSearchFoldsAccentedLettersByTheNationalTable) {
  // Code page 437: 129 ü, 154 Ü, 130 é, 144 É, 132 ä, 142 Ä.
  const std::vector<std::string> names = {"ADAMS", "\201BEL", "\x90MILE", "\x84RNI", "ZORN"};
  const struct {
    unsigned char key;
    int from, expected;
  } cases[] = {
      {154, 1, 2}, {129, 1, 2},  // Ü and ü find üBEL
      {130, 1, 3}, {144, 4, 3},  // é and É find ÉMILE, also wrapping around
      {142, 1, 4}, {'u', 1, 0},  // Ä finds äRNI; a plain u finds no ü
      {'z', 1, 5}, {'Z', 5, 5},
  };
  for (const auto& c : cases) {
    // int{} makes the key print as its number, not as a raw character.
    EXPECT_EQ(FindPickItem(names, c.from, c.key), c.expected) << int{c.key} << " from " << c.from;
  }
}

TEST(PickListTest, MovingKeysStopAtTheEndsAndEscKeepsTheHighlight) {
  struct Case {
    std::vector<int> keys;
    int expected;
  };
  const Case cases[] = {
      {{kKeyUp}, 1},
      {{kKeyDown, kKeyDown}, 3},
      {{kKeyEnd, kKeyDown}, 9},
      {{kKeyEnd, kKeyHome}, 1},
      {{kKeyPageDown}, 9},
      {{kKeyDown, kKeyPageUp}, 1},
  };
  for (const Case& c : cases) {
    HeadlessBackend backend;
    Screen screen(backend);
    PickList list = Menu(1);
    for (int key : c.keys) backend.Type(key);
    backend.Type(kKeyEscape);
    EXPECT_EQ(RunPickList(screen, list), PickOutcome::kAbandoned);
    EXPECT_EQ(list.highlighted, c.expected);
  }
}

TEST(PickListTest, DrawsTheFramedItemsWithTheHighlightAndPutsTheScreenBack) {
  HeadlessBackend backend;
  Screen screen(backend);
  // This text lies inside the frame, so the open list covers it and its return at the end can be
  // seen.
  screen.WriteAt("under", 8, 20, 0x07);
  PickList list = Menu(5);
  backend.Type(kKeyEnter);
  EXPECT_EQ(RunPickList(screen, list), PickOutcome::kChosen);
  EXPECT_EQ(list.highlighted, 5);
  const ScreenImage& shown = backend.shownAtKey().at(0);
  EXPECT_EQ(shown.At(7, 18).ch, 201);
  EXPECT_EQ(shown.At(17, 63).ch, 188);
  EXPECT_EQ(shown.At(7, 18).attr, 0x0A);
  EXPECT_EQ(shown.TextAt(8, 19, 38), " General options (board name & paths) ");
  EXPECT_EQ(shown.At(8, 20).attr, 0x0E);
  EXPECT_EQ(shown.TextAt(12, 19, 21), " ANSI color selection");
  EXPECT_EQ(shown.At(12, 19).attr, 0x5E);
  EXPECT_EQ(shown.At(12, 62).attr, 0x5E);  // the bar spans the inside of the window
  EXPECT_EQ(screen.image().TextAt(8, 20, 5), "under");
}

TEST(PickListTest, SeveralColumnsAndScrolling) {
  HeadlessBackend backend;
  Screen screen(backend);
  PickList list;
  list.frame = ScreenRect{1, 2, 80, 5};  // two rows inside
  list.columns = 3;
  for (int i = 1; i <= 10; ++i) list.items.push_back("User " + std::to_string(i));
  backend.Type({kKeyRight, kKeyDown, kKeyDown, kKeyEscape});
  EXPECT_EQ(RunPickList(screen, list), PickOutcome::kAbandoned);
  // Items run across the rows: from 1, Right goes to 2 and each Down adds the three columns,
  // giving 5 and then 8. Item 8 is in the third row, one more than fits.
  EXPECT_EQ(list.highlighted, 8);
  const ScreenImage& first = backend.shownAtKey().at(0);
  EXPECT_EQ(first.TextAt(3, 2, 6), "User 1");
  EXPECT_EQ(first.TextAt(3, 28, 6), "User 2");  // 78 columns inside: 26 each
  EXPECT_EQ(first.TextAt(4, 2, 6), "User 4");
  const ScreenImage& last = backend.shownAtKey().back();
  EXPECT_EQ(last.TextAt(3, 2, 6), "User 4");  // scrolled down one row
  EXPECT_EQ(last.TextAt(4, 28, 6), "User 8");
  EXPECT_EQ(last.At(4, 28).attr, 0x70);
}

// No keys are queued, so the refusal has to come before a key is read. Bottom 26 is one row below
// the screen's 25.
TEST(PickListTest, AListWithoutItemsOrOffTheScreenCannotOpen) {
  HeadlessBackend backend;
  Screen screen(backend);
  PickList empty = Menu(1);
  empty.items.clear();
  EXPECT_EQ(RunPickList(screen, empty), PickOutcome::kCannotOpen);
  PickList tooBig = Menu(1);
  tooBig.frame.bottom = 26;
  EXPECT_EQ(RunPickList(screen, tooBig), PickOutcome::kCannotOpen);
}

}  // namespace
}  // namespace zentary
