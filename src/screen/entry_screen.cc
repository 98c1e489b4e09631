#include "screen/entry_screen.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "screen/keys.h"

namespace zentary {

namespace {

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// The working copy of the field under the cursor.
struct FieldEdit {
  std::string buffer;     // text, the yes/no letter, or the digits of a number
  // Runs from 0 to the length of the buffer, so it may stand just after the last character.
  int position = 0;       // cursor within a text field
  // Kept apart from the digits, so that "-" can switch the sign at any point of the typing.
  bool negative = false;  // sign of a signed number
  std::int8_t choice = 0;
};

// Makes a fresh copy from the caller's variable, with the cursor at the start. It serves to begin
// an edit, to undo one and to draw a field that is not being edited.
FieldEdit LoadEdit(const EntryField& field) {
  FieldEdit edit;
  switch (field.kind) {
    case FieldKind::kText:
      edit.buffer = field.text->substr(0, static_cast<std::size_t>(field.width));
      break;
    case FieldKind::kYesNo: edit.buffer.assign(1, *field.flag ? 'Y' : 'N'); break;
    case FieldKind::kUnsigned: edit.buffer = std::to_string(*field.unsignedValue); break;
    case FieldKind::kSigned: {
      // Taken from a long, so that -32768 gives the digits 32768, which a 16-bit value could not
      // hold.
      long value = *field.signedValue;
      edit.negative = value < 0;
      edit.buffer = std::to_string(std::labs(value));
      break;
    }
    case FieldKind::kChoice: edit.choice = *field.choiceValue; break;
  }
  return edit;
}

// An emptied number field counts as 0, and so does a minus sign without digits.
long NumberOf(const FieldEdit& edit) {
  long value = edit.buffer.empty() ? 0 : std::strtol(edit.buffer.c_str(), nullptr, 10);
  return edit.negative ? -value : value;
}

// What the field shows, exactly `width` characters.
std::string ShownText(const EntryField& field, const FieldEdit& edit) {
  std::string text;
  std::size_t width = static_cast<std::size_t>(field.width);
  switch (field.kind) {
    case FieldKind::kText:
    case FieldKind::kYesNo: text = edit.buffer; break;
    case FieldKind::kUnsigned:
    case FieldKind::kSigned:
      text = (edit.negative ? "-" : "") + edit.buffer;
      // Numbers are set to the right: -5 in a width of 4 is shown as two blanks and "-5".
      if (text.size() < width) text.insert(0, width - text.size(), ' ');
      break;
    case FieldKind::kChoice: {
      std::int8_t value = edit.choice;
      // A step of 0 asks for the text of the present choice; the call gets a local variable, so
      // the edit stays as it is.
      text = field.cycle(value, 0);
      break;
    }
  }
  text.resize(width, ' ');
  return text;
}

void DrawField(Screen& screen, const EntryField& field, const FieldEdit& edit, std::uint8_t attr,
               const EntryColours& colours) {
  std::string text = ShownText(field, edit);
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // A control character is shown as its letter in the control attribute.
    if (c < 32) {
      // Byte 1 appears as "A" (1 + 64 = 65) and byte 0 as "@".
      screen.WriteAt(std::string(1, static_cast<char>(c + 64)), field.row,
                     field.column + static_cast<int>(i), colours.control);
    } else {
      screen.WriteAt(std::string(1, static_cast<char>(c)), field.row,
                     field.column + static_cast<int>(i), attr);
    }
  }
}

// Tells whether the edit may be stored. Half-typed values are allowed while editing, so the range
// of a number and the letter of a yes/no field are checked here, when the field is left.
bool Passes(const EntryField& field, const FieldEdit& edit) {
  switch (field.kind) {
    case FieldKind::kYesNo: {
      unsigned char c = edit.buffer.empty() ? ' '
                                            : Upper(static_cast<unsigned char>(edit.buffer[0]));
      return c == 'Y' || c == 'N';
    }
    case FieldKind::kUnsigned:
    case FieldKind::kSigned: {
      long value = NumberOf(edit);
      return value >= field.minimum && value <= field.maximum;
    }
    default: return true;
  }
}

// Call it only after Passes has accepted the edit: the yes/no case reads the first letter without
// a test for an empty buffer, and the number cases narrow to 16 bits.
void Store(const EntryField& field, const FieldEdit& edit) {
  switch (field.kind) {
    // With width 3 and the value "ABCDE" the edit starts as "ABC". Left so, the value stays
    // "ABCDE"; changed to "ABX", it becomes "ABX" and the tail is gone.
    case FieldKind::kText:
      // A value longer than its field (a full directory with its separator) keeps its tail
      // unless the shown part was changed.
      if (edit.buffer != field.text->substr(0, static_cast<std::size_t>(field.width))) {
        *field.text = edit.buffer;
      }
      break;
    case FieldKind::kYesNo:
      *field.flag = Upper(static_cast<unsigned char>(edit.buffer[0])) == 'Y';
      break;
    case FieldKind::kUnsigned:
      *field.unsignedValue = static_cast<std::uint16_t>(NumberOf(edit));
      break;
    case FieldKind::kSigned: *field.signedValue = static_cast<std::int16_t>(NumberOf(edit)); break;
    case FieldKind::kChoice: *field.choiceValue = edit.choice; break;
  }
}

// Accepts any index, also -1 or one past the end, and answers false for those.
bool Enterable(const EntryScreen& entry, int index) {
  return index >= 0 && index < static_cast<int>(entry.fields.size()) &&
         !entry.fields[static_cast<std::size_t>(index)].isProtected;
}

// Passes over protected fields and does not wrap round. At the last enterable field a step forward
// returns the same index, so the caller stores the field and goes on editing it.
int StepField(const EntryScreen& entry, int current, int step) {
  for (int i = current + step; i >= 0 && i < static_cast<int>(entry.fields.size()); i += step) {
    if (Enterable(entry, i)) return i;
  }
  return current;
}

// The enterable field on the nearest row below (direction +1) or above (-1), nearest in column.
int VerticalField(const EntryScreen& entry, int current, int direction) {
  const EntryField& here = entry.fields[static_cast<std::size_t>(current)];
  int best = current;
  int bestRowDistance = 0, bestColumnDistance = 0;
  for (int i = 0; i < static_cast<int>(entry.fields.size()); ++i) {
    if (!Enterable(entry, i)) continue;
    const EntryField& f = entry.fields[static_cast<std::size_t>(i)];
    int rowDistance = (f.row - here.row) * direction;
    // Drops the fields of the same row and those on the wrong side, the current field among them.
    if (rowDistance <= 0) continue;
    int columnDistance = std::abs(f.column - here.column);
    // While best is still current no candidate has been found, so the first one is taken whatever
    // its distance. After that the row decides before the column: a field 1 row away and 30
    // columns aside beats one 2 rows away in the same column.
    if (best == current || rowDistance < bestRowDistance ||
        (rowDistance == bestRowDistance && columnDistance < bestColumnDistance)) {
      best = i;
      bestRowDistance = rowDistance;
      bestColumnDistance = columnDistance;
    }
  }
  return best;
}

// Applies an editing key to the field; false when the key is refused.
bool EditKey(const EntryField& field, FieldEdit& edit, int key, bool insert) {
  std::string& b = edit.buffer;
  switch (field.kind) {
    case FieldKind::kText: {
      int length = static_cast<int>(b.size());
      int& pos = edit.position;
      if (IsCharacterKey(key)) {
        if (pos >= field.width) return false;
        // At the end of the text a character is appended in overwrite mode too. Both ways of
        // growing stop at the field's width, whereas overwriting leaves the length alone and so
        // works in a full field.
        if (insert || pos >= length) {
          if (length >= field.width) return false;
          b.insert(static_cast<std::size_t>(pos), 1, static_cast<char>(key));
        } else {
          b[static_cast<std::size_t>(pos)] = static_cast<char>(key);
        }
        ++pos;
        return true;
      }
      switch (key) {
        case kKeyLeft:
          if (pos > 0) --pos;
          return true;
        case kKeyRight:
          if (pos < length && pos < field.width) ++pos;
          return true;
        case kKeyHome: pos = 0; return true;
        case kKeyEnd: pos = std::min(length, field.width); return true;
        case kKeyBackspace:
          if (pos == 0) return false;
          b.erase(static_cast<std::size_t>(--pos), 1);
          return true;
        case kKeyDelete:
          if (pos >= length) return false;
          b.erase(static_cast<std::size_t>(pos), 1);
          return true;
        case kKeyCtrlY:
          b.clear();
          pos = 0;
          return true;
        default: return false;
      }
    }
    case FieldKind::kYesNo:
      if (IsCharacterKey(key)) {
        unsigned char c = Upper(static_cast<unsigned char>(key));
        // With a picture any character is let in for now, and Passes refuses whatever is not Y or
        // N on leaving the field.
        if (field.picture.empty() && c != 'Y' && c != 'N') return false;
        b.assign(1, static_cast<char>(c));
        return true;
      }
      if (key == kKeyBackspace || key == kKeyDelete || key == kKeyCtrlY) {
        // The blank keeps the buffer at one character, but it does not pass as an answer, so a
        // letter must follow before the field can be left with a new value.
        b.assign(1, ' ');
        return true;
      }
      // The cursor keys have nowhere to go in a single character; they count as accepted so that
      // no beep sounds.
      return key == kKeyLeft || key == kKeyRight || key == kKeyHome || key == kKeyEnd;
    case FieldKind::kUnsigned:
    case FieldKind::kSigned: {
      // The sign takes up one place of the width, like a digit.
      int used = static_cast<int>(b.size()) + (edit.negative ? 1 : 0);
      if (key >= '0' && key <= '9') {
        // A lone 0 is replaced rather than extended: typing 7 gives "7" and not "07". The sign
        // stays, so "-0" becomes "-7".
        if (b == "0") {
          b.assign(1, static_cast<char>(key));
          return true;
        }
        if (used >= field.width) return false;
        b.push_back(static_cast<char>(key));
        return true;
      }
      if (key == '-' && field.kind == FieldKind::kSigned) {
        // Adding the sign needs a free place, while removing it is possible in a full field.
        if (!edit.negative && used >= field.width) return false;
        edit.negative = !edit.negative;
        return true;
      }
      switch (key) {
        case kKeyBackspace:
        case kKeyDelete:
          if (!b.empty()) {
            // Digits go from the right, and the sign goes last, once no digit remains.
            b.pop_back();
          } else if (edit.negative) {
            edit.negative = false;
          } else {
            return false;
          }
          return true;
        case kKeyCtrlY:
          b.clear();
          edit.negative = false;
          return true;
        case kKeyLeft:
        case kKeyRight:
        case kKeyHome:
        case kKeyEnd: return true;
        default: return false;
      }
    }
    case FieldKind::kChoice:
      if (key == '+' || key == ' ') {
        field.cycle(edit.choice, +1);
        return true;
      }
      if (key == '-') {
        field.cycle(edit.choice, -1);
        return true;
      }
      return false;
  }
  return false;
}

// After the last character of a full text field the position equals the width, and the cursor is
// held on the last column. For numbers it rests on the last column, where the next digit will
// appear.
int CursorColumn(const EntryField& field, const FieldEdit& edit) {
  switch (field.kind) {
    case FieldKind::kText: return field.column + std::min(edit.position, field.width - 1);
    case FieldKind::kUnsigned:
    case FieldKind::kSigned: return field.column + field.width - 1;
    default: return field.column;
  }
}

// Returns the index of the new field in screen.fields. The order of the calls is thus the order in
// which Enter and Tab visit the fields.
int AddField(EntryScreen& screen, EntryField field, FieldPlace place) {
  field.prompt = std::move(place.prompt);
  field.promptRow = place.promptRow;
  field.promptColumn = place.promptColumn;
  field.row = place.row;
  field.column = place.column;
  screen.fields.push_back(std::move(field));
  return static_cast<int>(screen.fields.size()) - 1;
}

}  // namespace

// The field keeps the address of `value`, so the variable must outlive the use of the screen. The
// same holds for the other Add functions.
int AddTextField(EntryScreen& screen, FieldPlace place, int width, std::string& value) {
  EntryField field;
  field.kind = FieldKind::kText;
  field.width = width;
  field.text = &value;
  return AddField(screen, std::move(field), std::move(place));
}

int AddYesNoField(EntryScreen& screen, FieldPlace place, std::string picture, bool& value) {
  EntryField field;
  field.kind = FieldKind::kYesNo;
  field.width = 1;
  field.picture = std::move(picture);
  field.flag = &value;
  return AddField(screen, std::move(field), std::move(place));
}

// The bounds should lie within the 16-bit type of `value`, because Store narrows a number that
// passed them without a further check.
int AddUnsignedField(EntryScreen& screen, FieldPlace place, std::string picture, long minimum,
                     long maximum, std::uint16_t& value) {
  EntryField field;
  field.kind = FieldKind::kUnsigned;
  // The picture's length sets the width and must be read before the picture is moved away.
  field.width = static_cast<int>(picture.size());
  field.picture = std::move(picture);
  field.minimum = minimum;
  field.maximum = maximum;
  field.unsignedValue = &value;
  return AddField(screen, std::move(field), std::move(place));
}

int AddSignedField(EntryScreen& screen, FieldPlace place, std::string picture, long minimum,
                   long maximum, std::int16_t& value) {
  EntryField field;
  field.kind = FieldKind::kSigned;
  field.width = static_cast<int>(picture.size());
  field.picture = std::move(picture);
  field.minimum = minimum;
  field.maximum = maximum;
  field.signedValue = &value;
  return AddField(screen, std::move(field), std::move(place));
}

int AddChoiceField(EntryScreen& screen, FieldPlace place, int width, ChoiceCycle cycle,
                   std::int8_t& value) {
  EntryField field;
  field.kind = FieldKind::kChoice;
  field.width = width;
  field.cycle = cycle;
  field.choiceValue = &value;
  return AddField(screen, std::move(field), std::move(place));
}

// Shows the values from the callers' variables, protected fields included.
void DrawEntryScreen(Screen& screen, const EntryScreen& entry) {
  for (const EntryField& field : entry.fields) {
    if (!field.prompt.empty()) {
      screen.WriteAt(field.prompt, field.promptRow, field.promptColumn, entry.colours.prompt);
    }
    DrawField(screen, field, LoadEdit(field), entry.colours.field, entry.colours);
  }
}

EntryExit RunEntryScreen(Screen& screen, EntryScreen& entry) {
  DrawEntryScreen(screen, entry);
  int current = -1;
  for (int i = 0; i < static_cast<int>(entry.fields.size()); ++i) {
    if (Enterable(entry, i)) {
      current = i;
      break;
    }
  }
  CursorShape shapeBefore = screen.image().cursorShape;
  auto finish = [&](EntryExit how) {
    screen.SetCursorShape(shapeBefore);
    return how;
  };
  if (current < 0) {
    for (;;) {
      int key = screen.ReadKey();
      if (key == kKeyEscape) return EntryExit::kEscape;
      if (key == kKeyCtrlEnter || key == kKeyF10) return EntryExit::kAccept;
      if (key == kKeyPageUp) return EntryExit::kPageUp;
      if (key == kKeyPageDown) return EntryExit::kPageDown;
    }
  }

  bool insert = true;
  bool showsRefusal = false;  // the message row holds a refusal's reason
  auto beep = [&] {
    if (entry.beepOnError) screen.Beep();
  };
  FieldEdit edit = LoadEdit(entry.fields[static_cast<std::size_t>(current)]);
  for (;;) {
    const EntryField& field = entry.fields[static_cast<std::size_t>(current)];
    DrawField(screen, field, edit, entry.colours.edit, entry.colours);
    screen.PlaceCursor(field.row, CursorColumn(field, edit));
    screen.SetCursorShape(insert ? CursorShape::kUnderline : CursorShape::kBlock);

    int key = screen.ReadKey();
    if (key == kKeyEscape) {
      DrawField(screen, field, LoadEdit(field), entry.colours.field, entry.colours);
      return finish(EntryExit::kEscape);
    }
    int target = -2;  // the field to move to, or -2 when the key does not leave the field
    EntryExit exit = EntryExit::kAccept;
    bool leaves = false;
    switch (key) {
      case kKeyEnter:
      case kKeyTab: target = StepField(entry, current, +1); break;
      case kKeyShiftTab: target = StepField(entry, current, -1); break;
      case kKeyDown: target = VerticalField(entry, current, +1); break;
      case kKeyUp: target = VerticalField(entry, current, -1); break;
      case kKeyCtrlEnter:
      case kKeyF10:
        leaves = true;
        exit = EntryExit::kAccept;
        break;
      case kKeyPageUp:
        leaves = true;
        exit = EntryExit::kPageUp;
        break;
      case kKeyPageDown:
        leaves = true;
        exit = EntryExit::kPageDown;
        break;
      default: break;
    }
    if (target == -2 && !leaves) {
      if (key == kKeyInsert) {
        insert = !insert;
      } else if (key == kKeyCtrlR) {
        edit = LoadEdit(field);
      } else if (!EditKey(field, edit, key, insert)) {
        beep();
      }
      continue;
    }
    if (!Passes(field, edit)) {
      beep();
      edit = LoadEdit(field);
      continue;
    }
    const std::string refused = field.refusal ? field.refusal(edit.buffer) : std::string();
    if (entry.messageRow > 0 && (!refused.empty() || showsRefusal)) {
      screen.WriteAt(std::string(kScreenColumns, ' '), entry.messageRow, 1, entry.colours.prompt);
      screen.WriteAt(refused.substr(0, kScreenColumns), entry.messageRow, 1, entry.colours.prompt);
      showsRefusal = !refused.empty();
    }
    if (!refused.empty()) {
      beep();
      edit = LoadEdit(field);
      continue;
    }
    Store(field, edit);
    DrawField(screen, field, LoadEdit(field), entry.colours.field, entry.colours);
    if (leaves) return finish(exit);
    current = target;
    edit = LoadEdit(entry.fields[static_cast<std::size_t>(current)]);
  }
}

}  // namespace zentary
