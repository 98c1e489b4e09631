#pragma once
// The pieces of stats.json's text: strings, keys and times.

#include <string>
#include <string_view>

#include "platform/clock.h"

namespace zentary {

// A code page 437 text as a JSON string, quotes included: UTF-8 of its glyphs, with '"', "\"
// and every control character escaped.
std::string JsonString(std::string_view cp437);

// `key` as a member's name, quoted, with its colon and a blank: "\"calls\": ".
std::string JsonKey(std::string_view key);

// "2026-12-21T10:05:00+01:00": the local time and its distance from UTC.
std::string IsoTime(const DateTime& time, int utcOffsetMinutes);

}  // namespace zentary
