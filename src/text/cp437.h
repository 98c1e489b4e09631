#pragma once
// Code page 437, the character set of every text the programs store, and its Unicode forms.

#include <string>
#include <string_view>

namespace zentary {

// The Unicode character shown for a code page 437 byte on a PC screen (byte 0 as a blank).
char32_t Cp437Glyph(unsigned char byte);
// The code page 437 byte of a Unicode character, or -1 when the code page has none.
int Cp437FromUnicode(char32_t c);
// UTF-8 of a code page 437 text for the console: bytes below 128 (control codes included)
// pass unchanged, the others become their Unicode characters.
std::string Cp437ToUtf8(std::string_view text);
// The same, appended to `out`.
void AppendCp437AsUtf8(std::string& out, std::string_view text);
// Appends the UTF-8 of the glyph of a code page 437 byte (control codes too) to `out`.
void AppendGlyphUtf8(std::string& out, unsigned char byte);
// The wide characters of a code page 437 text, as the Windows API takes names and console
// text: bytes below 128 pass unchanged, the others become their Unicode characters.
std::wstring Cp437ToWide(std::string_view text);
// The code page 437 text of wide characters; a character the code page lacks becomes '?'.
std::string Cp437FromWide(std::wstring_view text);

// The code page 437 bytes of a UTF-8 text: ASCII as it is, every other character as its
// code page 437 byte (a control code for the glyphs of bytes 1 to 31), "?" where it has none.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace zentary
