#include "lists/hours_bulletin.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lists/bar_chart.h"
#include "lists/list_layout.h"
#include "shared/period_figures.h"
#include "text/text.h"

namespace zentary {

namespace {

constexpr std::size_t kInner = 77;
// A row: " HH " and the axis, the bar's room, the figure and a blank.
constexpr std::size_t kLabelWidth = 4;
constexpr std::size_t kBarRoom = 62;
constexpr int kLongestBar = 60;  // in whole blocks
constexpr std::size_t kFigureWidth = 9;

std::string Bar(int halves) {
  std::string bar(static_cast<std::size_t>(halves / 2), block::kFull);
  if (halves % 2 != 0) bar.push_back(block::kLeftHalf);
  return bar;
}

std::string TwoDigits(int number) {
  return std::string{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

}  // namespace

void WriteHoursBulletin(OutputFile& file, const UserTable& table, const History& history, int today,
                        const ListAppearance& a) {
  const std::array<std::uint64_t, 24> hours = CallsByHour(history, Participants(table), today);
  const std::uint64_t most = *std::max_element(hours.begin(), hours.end());
  std::uint64_t total = 0;
  for (const std::uint64_t calls : hours) total += calls;
  const std::string rule = BoxLine(box::kLeftTee, box::kHorizontal, box::kRightTee, 1, kInner);

  file.Write(a.ClearScreen);
  file.Write(a.Background);
  WriteTitleBox(file, a,
                "CALLS BY THE HOUR OF THE DAY, LAST " + std::to_string(kRecentDays) + " DAYS",
                kInner);
  file.Write(rule);
  WriteBoxRow(
      file, a,
      {{a.Legend, PadRight(" HOUR", kInner - kFigureWidth - 1) + PadLeft("CALLS", kFigureWidth)}},
      kInner);
  file.Write(rule);
  for (int hour = 0; hour < 24; ++hour) {
    const std::uint64_t calls = hours[static_cast<std::size_t>(hour)];
    WriteBoxRow(file, a,
                {{a.Integer, PadRight(WithBlankBefore(TwoDigits(hour)), kLabelWidth)},
                 {a.Frame, std::string(1, block::kAxis)},
                 {a.Name, PadRight(Bar(BarHalves(calls, most, 2 * kLongestBar)), kBarRoom)},
                 {a.Value, RightAlign(static_cast<std::int64_t>(calls), kFigureWidth)}},
                kInner);
  }
  file.Write(rule);
  const auto busiest = std::find(hours.begin(), hours.end(), most) - hours.begin();
  WriteChartFooter(
      file, a, {{a.Legend, " ALL HOURS "}, {a.Value, std::to_string(total)}, {a.Legend, " CALLS"}},
      "HOUR ", TwoDigits(static_cast<int>(busiest)), most, kInner);
}

}  // namespace zentary
