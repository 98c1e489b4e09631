#include <gtest/gtest.h>

#include "screen/entry_screen.h"
#include "screen/keys.h"
#include "support/headless_backend.h"

namespace zentary {
namespace {

std::string Letters(std::int8_t& value, int step) {
  if (step > 0) value = value >= 2 ? 0 : value + 1;
  if (step < 0) value = value <= 0 ? 2 : value - 1;
  static const char* const kNames[] = {"Alpha", "Beta", "Gamma"};
  return value >= 0 && value <= 2 ? kNames[value] : "?";
}

// A screen of one field of each kind, in a column, plus a second column on the number rows.
struct EntryFixture : ::testing::Test {
  HeadlessBackend backend;
  Screen screen{backend};
  EntryScreen entry;
  std::string name = "Board";
  bool flag = false;
  bool picture = true;
  std::uint16_t columns = 2;
  std::uint16_t number = 30;
  std::int16_t points = 1;
  std::int8_t choice = 0;
  std::string protectedText = "fixed";

  void SetUp() override {
    entry.colours = EntryColours{0x0E, 0x1E, 0x5E, 0x70};
    AddTextField(entry, {"Name", 1, 1, 1, 30}, 10, name);                   // 0
    int p = AddTextField(entry, {"Fixed", 2, 1, 2, 30}, 5, protectedText);  // 1
    entry.fields[static_cast<std::size_t>(p)].isProtected = true;
    AddYesNoField(entry, {"Flag", 3, 1, 3, 30}, "", flag);                            // 2
    AddYesNoField(entry, {"", 0, 0, 3, 40}, "!", picture);                            // 3
    AddUnsignedField(entry, {"Columns", 4, 1, 4, 30}, "9", 2, 3, columns);            // 4
    AddUnsignedField(entry, {"", 0, 0, 4, 40}, "99999", 0, 65535, number);            // 5
    AddSignedField(entry, {"Points", 5, 1, 5, 30}, "######", -32768, 32767, points);  // 6
    AddChoiceField(entry, {"Choice", 6, 1, 6, 30}, 15, Letters, choice);              // 7
  }

  EntryExit Run(std::initializer_list<int> keys) {
    backend.Type(keys);
    return RunEntryScreen(screen, entry);
  }
  const ScreenImage& Last() const { return backend.shownAtKey().back(); }
};

TEST_F(EntryFixture, DrawsPromptsAndFieldsInTheirAttributes) {
  EXPECT_EQ(Run({kKeyEscape}), EntryExit::kEscape);
  const ScreenImage& shown = Last();
  EXPECT_EQ(shown.TextAt(1, 1, 4), "Name");
  EXPECT_EQ(shown.At(1, 1).attr, 0x0E);
  EXPECT_EQ(shown.TextAt(1, 30, 10), "Board     ");
  EXPECT_EQ(shown.At(1, 30).attr, 0x5E);  // the field being edited
  EXPECT_EQ(shown.At(2, 30).attr, 0x1E);  // protected fields in the field attribute
  EXPECT_EQ(shown.TextAt(3, 30, 1), "N");
  EXPECT_EQ(shown.TextAt(3, 40, 1), "Y");
  EXPECT_EQ(shown.TextAt(4, 30, 1), "2");
  EXPECT_EQ(shown.TextAt(4, 40, 5), "   30");
  EXPECT_EQ(shown.TextAt(5, 30, 6), "     1");
  EXPECT_EQ(shown.TextAt(6, 30, 15), "Alpha          ");
  EXPECT_EQ(shown.cursorRow, 1);
  EXPECT_EQ(shown.cursorColumn, 30);
}

// A value longer than its field (a full directory with the separator kept beyond it) shows
// its first characters; it keeps its tail when the field is left unchanged, and is replaced
// by what was typed once the shown part changes.
TEST_F(EntryFixture, AValueLongerThanItsFieldKeepsItsTailUnlessChanged) {
  name = "ABCDEFGHIJ\\";
  EXPECT_EQ(Run({kKeyTab, kKeyCtrlEnter}), EntryExit::kAccept);
  EXPECT_EQ(name, "ABCDEFGHIJ\\");
  EXPECT_EQ(Last().TextAt(1, 30, 11), "ABCDEFGHIJ ");
  EXPECT_EQ(Run({kKeyEnd, kKeyBackspace, 'X', kKeyCtrlEnter}), EntryExit::kAccept);
  EXPECT_EQ(name, "ABCDEFGHIX");
}

TEST_F(EntryFixture, TextEditingInsertOverwriteAndDelete) {
  // End, Backspace twice, type "x"; Home, Ins (overwrite), "Z"; Right, Del.
  EXPECT_EQ(Run({kKeyEnd, kKeyBackspace, kKeyBackspace, 'x', kKeyHome, kKeyInsert, 'Z', kKeyRight,
                 kKeyDelete, kKeyCtrlEnter}),
            EntryExit::kAccept);
  EXPECT_EQ(name, "Zox");
}

TEST_F(EntryFixture, TextFieldRefusesCharactersBeyondItsWidth) {
  EXPECT_EQ(
      Run({kKeyCtrlY, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'X', kKeyTab, kKeyEscape}),
      EntryExit::kEscape);
  EXPECT_EQ(name, "1234567890");
  EXPECT_EQ(backend.beeps(), 1);
}

TEST_F(EntryFixture, ProtectedFieldsAreSkippedAndTheCursorDoesNotWrap) {
  // Shift-Tab and Up on the first field stay; Tab goes past the protected field.
  Run({kKeyShiftTab, kKeyUp, kKeyTab, kKeyEscape});
  EXPECT_EQ(Last().cursorRow, 3);
  EXPECT_EQ(Last().cursorColumn, 30);
  // Enter on the last field stays there.
  backend.Type({kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter,
                kKeyEnd, kKeyEscape});
  RunEntryScreen(screen, entry);
  EXPECT_EQ(Last().cursorRow, 6);
  EXPECT_EQ(backend.beeps(), 1);  // End is not a key of the choice field
}

TEST_F(EntryFixture, DownAndUpGoToTheNearestFieldOnTheNextRow) {
  Run({kKeyTab, kKeyTab, kKeyDown, kKeyEscape});  // from the "!" field at column 40
  EXPECT_EQ(Last().cursorRow, 4);
  EXPECT_EQ(Last().cursorColumn, 44);  // the number field at 40 (cursor at its right end)
  backend.Type({kKeyDown, kKeyDown, kKeyUp, kKeyEscape});
  RunEntryScreen(screen, entry);
  EXPECT_EQ(Last().cursorRow, 3);  // rows 1, 3, 4, back to 3: the protected row 2 is skipped
}

TEST_F(EntryFixture, NumbersAreEditedCalculatorStyle) {
  // To the five-digit number: type 5 -> 305; Backspace twice -> 3; 7 -> 37.
  EXPECT_EQ(Run({kKeyTab, kKeyTab, kKeyTab, kKeyTab, '5', kKeyBackspace, kKeyBackspace, '7',
                 kKeyTab, kKeyCtrlY, '5', '-', kKeyCtrlEnter}),
            EntryExit::kAccept);
  EXPECT_EQ(number, 37);
  EXPECT_EQ(points, -5);
  // The shown value while typing stands right-aligned with the sign in front.
  EXPECT_EQ(Last().TextAt(5, 30, 6), "    -5");
  EXPECT_EQ(Last().cursorColumn, 35);
}

TEST_F(EntryFixture, NumbersRefuseLettersAndDigitsBeyondTheWidth) {
  Run({kKeyTab, kKeyTab, kKeyTab, 'a', '5', kKeyEscape});  // Columns "9" holds 2
  EXPECT_EQ(backend.beeps(), 2);
  EXPECT_EQ(columns, 2);
}

TEST_F(EntryFixture, AValueOutOfRangeIsRefusedRestoredAndKeepsTheCursor) {
  struct Case {
    std::vector<int> keys;  // typed into the Columns field
    std::uint16_t expected;
    int beeps;
  };
  const Case cases[] = {
      {{kKeyBackspace, '1', kKeyTab}, 2, 1},
      {{kKeyBackspace, '4', kKeyEnter}, 2, 1},
      {{kKeyBackspace, kKeyTab}, 2, 1},  // empty is 0
      {{kKeyBackspace, '3', kKeyTab}, 3, 0},
  };
  for (const Case& c : cases) {
    HeadlessBackend backend;
    Screen screen(backend);
    columns = 2;
    backend.Type({kKeyTab, kKeyTab, kKeyTab});
    for (int key : c.keys) backend.Type(key);
    backend.Type(kKeyEscape);
    RunEntryScreen(screen, entry);
    EXPECT_EQ(columns, c.expected);
    EXPECT_EQ(backend.beeps(), c.beeps);
    const ScreenImage& atEsc = backend.shownAtKey().back();
    if (c.beeps > 0) {
      EXPECT_EQ(atEsc.cursorRow, 4);  // still in the field, showing the old value
      EXPECT_EQ(atEsc.TextAt(4, 30, 1), "2");
    } else {
      EXPECT_EQ(atEsc.cursorColumn, 44);
    }
  }
}

TEST_F(EntryFixture, FiveDigitsAbove65535AreRefused) {
  Run({kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyCtrlY, '9', '9', '9', '9', '9', kKeyCtrlEnter,
       kKeyEscape});
  EXPECT_EQ(number, 30);
  EXPECT_EQ(backend.beeps(), 1);
  EXPECT_EQ(backend.KeysLeft(), 0u);  // Ctrl-Enter did not leave; Esc did
}

TEST_F(EntryFixture, SignedLimits) {
  Run({kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyCtrlY, '-', '3', '2', '7', '6', '8',
       kKeyPageDown});
  EXPECT_EQ(points, -32768);
  backend.Type({kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, '-', kKeyPageUp, kKeyEscape});
  EXPECT_EQ(RunEntryScreen(screen, entry), EntryExit::kEscape);  // 32768 is refused
  EXPECT_EQ(points, -32768);
  EXPECT_EQ(backend.beeps(), 1);
}

TEST_F(EntryFixture, YesNoFieldsWithAndWithoutPicture) {
  // Without a picture only Y and N are typed (x beeps); with "!" anything, tested on leaving.
  Run({kKeyTab, 'x', 'y', kKeyTab, 'q', kKeyTab, 'n', kKeyCtrlEnter});
  EXPECT_TRUE(flag);
  EXPECT_FALSE(picture);
  EXPECT_EQ(backend.beeps(), 2);  // x typed, q refused on leaving
  // "!" shows what is typed in upper case.
  EXPECT_EQ(backend.shownAtKey()[5].TextAt(3, 40, 1), "Q");
}

TEST_F(EntryFixture, ChoiceFieldCyclesWithPlusSpaceAndMinusAndRefusesTyping) {
  Run({kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, '+', ' ', '+', 'a', kKeyCtrlEnter});
  EXPECT_EQ(choice, 0);  // three steps forward wrap to the start
  EXPECT_EQ(backend.beeps(), 1);
  backend.Type({kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, '-', kKeyEscape});
  RunEntryScreen(screen, entry);
  EXPECT_EQ(Last().TextAt(6, 30, 5), "Gamma");
  EXPECT_EQ(choice, 0);  // Esc drops the edit of the field under the cursor
}

TEST_F(EntryFixture, EscDropsOnlyTheFieldUnderTheCursor) {
  Run({'X', kKeyTab, 'y', kKeyEscape});
  EXPECT_EQ(name, "XBoard");  // left with Tab: kept
  EXPECT_FALSE(flag);         // under the cursor at Esc: dropped
  const ScreenImage& after = screen.image();
  EXPECT_EQ(after.TextAt(3, 30, 1), "N");
  EXPECT_EQ(after.At(3, 30).attr, 0x1E);
}

TEST_F(EntryFixture, PageKeysLeaveAfterStoringTheField) {
  EXPECT_EQ(Run({'X', kKeyPageDown}), EntryExit::kPageDown);
  EXPECT_EQ(name, "XBoard");
  EXPECT_EQ(Run({kKeyPageUp}), EntryExit::kPageUp);
  EXPECT_EQ(Run({kKeyF10}), EntryExit::kAccept);
}

TEST_F(EntryFixture, CtrlRBringsBackTheValueTheFieldHadOnEntry) {
  Run({kKeyCtrlY, 'a', kKeyCtrlR, kKeyCtrlEnter});
  EXPECT_EQ(name, "Board");
}

TEST(EntryScreenTest, ControlCharactersInATextAreShownAsLettersInTheControlAttribute) {
  HeadlessBackend backend;
  Screen screen(backend);
  EntryScreen entry;
  entry.colours = EntryColours{0x0E, 0x1E, 0x5E, 0x70};
  std::string text = std::string("a") + '\x01';
  AddTextField(entry, {"", 0, 0, 1, 1}, 5, text);
  DrawEntryScreen(screen, entry);
  EXPECT_EQ(screen.image().At(1, 2).ch, 'A');
  EXPECT_EQ(screen.image().At(1, 2).attr, 0x70);
  EXPECT_EQ(screen.image().At(1, 1).attr, 0x1E);
}

}  // namespace
}  // namespace zentary
