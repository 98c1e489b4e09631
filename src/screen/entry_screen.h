#pragma once
// Entry screens: fields with prompts at fixed places, each bound to a variable that it edits.
//
// Kinds of field: text (up to a width), yes/no (Y or N; with the picture "!" any character
// may be typed and Y or N is tested when the cursor leaves), unsigned and signed numbers
// (right-aligned, edited calculator-style: typed digits enter from the right, Backspace
// removes the last digit, "-" changes the sign, with a range), and choice fields whose value
// is stepped by "+" or the space bar (next) and "-" (previous) through a cycle function.
//
// Keys: Enter and Tab go to the next field, Shift-Tab to the previous one, Down and Up to the
// field below or above; the cursor does not wrap. Left, Right, Home and End move inside a
// text field, Ins switches between inserting and overwriting, Backspace and Del delete,
// Ctrl-Y clears the field and Ctrl-R brings back the value it had when the cursor entered.
// Every key that leaves a field but Esc first checks it: a value outside the range, or a
// yes/no field holding neither Y nor N, is refused with a beep, the field shows its previous
// value again and the cursor stays. A value that passes is stored into its variable. Ctrl-Enter
// (and F10), PgUp and PgDn end the screen after that check; Esc ends it at once, dropping only
// the edit of the field under the cursor. A text field may also have a refusal: a value it
// refuses is treated so too, and the reason is shown on the screen's message row until a
// value passes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screen/screen.h"

namespace zentary {

struct EntryColours {
  std::uint8_t prompt = 0x07;
  std::uint8_t field = 0x07;
  std::uint8_t edit = 0x70;
  std::uint8_t control = 0x70;  // control characters inside a text field
};

enum class FieldKind { kText, kYesNo, kUnsigned, kSigned, kChoice };

// Steps a choice value by +1, -1 or 0 and returns the label of the new value.
using ChoiceCycle = std::string (*)(std::int8_t& value, int step);

struct EntryField {
  FieldKind kind = FieldKind::kText;
  std::string prompt;  // code page 437; empty for none
  int promptRow = 0;
  int promptColumn = 0;
  int row = 0;
  int column = 0;
  int width = 1;
  std::string picture;  // "!" on a yes/no field: any character while typing
  long minimum = 0;
  long maximum = 0;
  bool isProtected = false;  // shown, but the cursor never enters it
  // The variable edited; the one that matches `kind` is set.
  std::string* text = nullptr;
  bool* flag = nullptr;
  std::uint16_t* unsignedValue = nullptr;
  std::int16_t* signedValue = nullptr;
  std::int8_t* choiceValue = nullptr;
  ChoiceCycle cycle = nullptr;
  // A text field's check of a value as typed: the reason it is refused, empty when it passes.
  std::function<std::string(const std::string&)> refusal;
};

struct EntryScreen {
  EntryColours colours;
  bool beepOnError = true;         // beep on every invalid key or entry
  int messageRow = 0;              // where a refusal's reason is shown (0: nowhere)
  std::vector<EntryField> fields;  // in the order the cursor visits them
};

// How an entry screen was left.
enum class EntryExit { kAccept /* Ctrl-Enter */, kEscape, kPageUp, kPageDown };

// Where a field stands on the screen: its prompt (code page 437; empty for none) at
// promptRow, promptColumn, and the field itself at row, column.
struct FieldPlace {
  std::string prompt;
  int promptRow = 0;
  int promptColumn = 0;
  int row = 0;
  int column = 0;
};

// Each Add function appends a field at `place` and returns its index.
int AddTextField(EntryScreen& screen, FieldPlace place, int width, std::string& value);
// A yes/no field of one character; `picture` is "" or "!".
int AddYesNoField(EntryScreen& screen, FieldPlace place, std::string picture, bool& value);
// A number whose width is the length of `picture` ("9", "99999"), within minimum..maximum.
int AddUnsignedField(EntryScreen& screen, FieldPlace place, std::string picture, long minimum,
                     long maximum, std::uint16_t& value);
// A signed number ("######"), within minimum..maximum.
int AddSignedField(EntryScreen& screen, FieldPlace place, std::string picture, long minimum,
                   long maximum, std::int16_t& value);
// A choice field `width` characters wide showing the label that `cycle` gives.
int AddChoiceField(EntryScreen& screen, FieldPlace place, int width, ChoiceCycle cycle,
                   std::int8_t& value);

// Draws every prompt and field, then edits from the first field that is not protected until
// the screen is left; returns how. A screen without an enterable field is drawn and left at
// the first key that ends a screen.
EntryExit RunEntryScreen(Screen& screen, EntryScreen& entry);

// Draws the prompts and fields with their current values (RunEntryScreen does it first).
void DrawEntryScreen(Screen& screen, const EntryScreen& entry);

}  // namespace zentary
