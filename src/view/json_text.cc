#include "view/json_text.h"

#include <cstdio>

#include "text/cp437.h"

namespace zentary {

std::string JsonString(std::string_view cp437) {
  std::string out = "\"";
  for (char ch : cp437) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      AppendGlyphUtf8(out, byte);
    }
  }
  return out + "\"";
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "\"" + std::string(key) when optimising.
std::string JsonKey(std::string_view key) {
  std::string text(1, '"');
  text += key;
  text += "\": ";
  return text;
}

std::string IsoTime(const DateTime& time, int utcOffsetMinutes) {
  const int offset = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", time.year,
                time.month, time.day, time.hour, time.minute, time.second,
                utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}

}  // namespace zentary
