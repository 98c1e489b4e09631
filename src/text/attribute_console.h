#pragma once
// Text with ANSI colour sequences (SGR) on a console that is drawn with text attributes, as the
// Windows console is where its virtual-terminal mode cannot be switched on (older consoles) or
// is taken but not acted on (wine's): each run of text is written in the PC attribute that its
// sequences give, so that it shows the same characters in the same colours as a console that
// reads the sequences itself.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zentary {

// The console as the writer below draws on it; the Windows console, or a test's double.
class AttributeConsole {
 public:
  virtual ~AttributeConsole() = default;
  // Switches the console's virtual-terminal mode on: true when the console then acts on ANSI
  // sequences itself.
  virtual bool EnableVirtualTerminal() = 0;
  // The attribute that text is written in now (high four bits background, low four bits
  // foreground, as on the PC).
  virtual std::uint16_t TextAttribute() = 0;
  virtual void SetTextAttribute(std::uint16_t attribute) = 0;
  // Writes UTF-8 text at the cursor; "\n" ends the line.
  virtual void WriteText(std::string_view utf8) = 0;
  // The cursor's column, counted from 0.
  virtual int CursorColumn() = 0;
};

class AnsiTextWriter {
 public:
  explicit AnsiTextWriter(AttributeConsole& console) : console_(console) {}

  // Shows UTF-8 text with SGR sequences and "\n" line ends. The first call finds out once
  // whether the console reads the sequences itself; where it does not, SGR 0 (and 39, 49) give
  // back the attribute the console had then, other sequences are dropped, a line end right
  // after a row that filled the console's width (which has moved the cursor on already) adds
  // nothing, and the console's attribute is put back at the end of every call.
  void Write(std::string_view utf8);

 private:
  void WriteWithAttributes(std::string_view utf8);
  void ApplySgr(std::string_view parameters);
  void SetAttribute(std::uint16_t attribute);

  AttributeConsole& console_;
  std::optional<bool> virtualTerminal_;
  std::uint16_t base_ = 0x07;     // the console's own attribute
  std::uint16_t current_ = 0x07;  // the attribute the sequences give now
  bool rowHasText_ = false;       // text written since the last line end
};

}  // namespace zentary
