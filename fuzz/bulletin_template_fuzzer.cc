// A bulletin template as zentary fills it: any bytes give a filled template or a code that runs
// past the screen, never a crash. The filling adds no control character (a name's are
// blanked), the plain bulletin holds no ESC, each unknown code is reported once, and a bad
// template gives nothing to write.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_scratch.h"
#include "lists/bulletin_template.h"
#include "shared/calendar.h"

using namespace zentary;

namespace {

// Each control byte's count in `text`.
std::array<std::size_t, 32> Controls(std::string_view text) {
  std::array<std::size_t, 32> counts{};
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) < 32) ++counts[static_cast<unsigned char>(ch)];
  }
  return counts;
}

UserStatRecord Record(const char* name, std::uint16_t calls, bool include) {
  UserStatRecord user;
  user.Name = name;
  user.Calls = calls;
  user.Messages = static_cast<std::uint16_t>(calls / 2);
  user.Include = include;
  return user;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxTemplateSize) return 0;  // zentary reads no larger template
  static const UserTable users = [] {
    UserTable table;
    table.Append(Record("ANN\x1B[2J", 9, true));
    table.Append(Record("BOB", 5, true));
    table.Append(Record("CAROL", 3, false));
    return table;
  }();
  static const std::array<std::int32_t, kCategoryCount> weights{1, 2, 0, 0, 0, -1, 0};
  static const History history = [] {
    History h;
    h.runs.push_back(
        {RunTime{DateTime{2026, 12, 21, 10}, 60},
         {{"ANN\x1B[2J", 1, {2, 1, 0, 0, 0, 0, 0}}, {"BOB", 2, {1, 0, 0, 0, 0, 1, 0}}}});
    LastCall call;
    call.name = "BOB\r\n";
    call.compiled = h.runs[0].time;
    h.lastCalls.push_back(call);
    return h;
  }();
  BoardFigures figures(BoardFiguresSource{RankSource{users, weights}, history, "BOARD\x07",
                                          DateTime{2026, 12, 23, 14, 5},
                                          DayNumber(DateTime{2026, 12, 23})});
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const FilledTemplate filled = FillTemplate(file, figures);
  if (!filled.complete) {
    fuzz::Require(filled.colour.empty() && filled.plain.empty(), "a bad template gave text");
    fuzz::Require(filled.badLine >= 1 && filled.badCode.size() >= 3, "a bad code not named");
    return 0;
  }
  fuzz::Require(Controls(filled.colour) == Controls(TemplateText(file)),
                "the filling changed the control characters");
  fuzz::Require(filled.plain.find('\x1B') == std::string::npos, "an ESC in the plain bulletin");
  for (std::size_t i = 0; i < filled.unknownCodes.size(); ++i) {
    const UnknownTemplateCode& unknown = filled.unknownCodes[i];
    fuzz::Require(unknown.line >= 1, "an unknown code without its line");
    fuzz::Require(
        unknown.code.size() >= 3 && unknown.code.front() == '@' && unknown.code.back() == '@',
        "an unknown code without its @s");
    fuzz::Require(std::count_if(filled.unknownCodes.begin(), filled.unknownCodes.end(),
                                [&](const UnknownTemplateCode& other) {
                                  return other.code == unknown.code;
                                }) == 1,
                  "an unknown code reported twice");
  }
  return 0;
}
