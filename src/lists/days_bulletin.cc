#include "lists/days_bulletin.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lists/bar_chart.h"
#include "lists/list_layout.h"
#include "shared/calendar.h"
#include "shared/period_figures.h"
#include "text/text.h"

namespace zentary {

namespace {

constexpr std::size_t kInner = 77;
constexpr std::size_t kScaleWidth = 7;  // the figures of the scale and a blank
constexpr int kRows = 10;               // of two half blocks each

std::string MonthAndDay(int day) {
  const DateTime date = DateOfDay(day);
  char text[8];
  std::snprintf(text, sizeof text, "%02d-%02d", date.month % 100, date.day % 100);
  return text;
}

}  // namespace

void WriteDaysBulletin(OutputFile& file, const UserTable& table, const History& history, int today,
                       int days, const ListAppearance& a) {
  days = std::clamp(days, 1, kMostChartDays);
  const int first = today - days + 1;
  std::vector<std::uint64_t> calls(static_cast<std::size_t>(days), 0);
  for (const DayFigures& figures : RecentDays(history, Participants(table), today)) {
    if (figures.day >= first)
      calls[static_cast<std::size_t>(figures.day - first)] = figures.counts[0];
  }
  std::uint64_t total = 0;
  for (const std::uint64_t count : calls) total += count;
  const std::uint64_t most = *std::max_element(calls.begin(), calls.end());
  // The scale's top, even so that its middle is a whole number.
  const std::uint64_t top = std::max<std::uint64_t>(2, most + most % 2);
  const std::string rule = BoxLine(box::kLeftTee, box::kHorizontal, box::kRightTee, 1, kInner);

  file.Write(a.ClearScreen);
  file.Write(a.Background);
  std::string title = "CALLS PER DAY, LAST ";  // appended: GCC 12 warns falsely on "..." + string
  title += std::to_string(days);
  title += days == 1 ? " DAY" : " DAYS";
  WriteTitleBox(file, a, title, kInner);
  file.Write(rule);
  std::vector<int> halves;
  for (const std::uint64_t count : calls) halves.push_back(BarHalves(count, top, 2 * kRows));
  for (int row = 0; row < kRows; ++row) {
    std::string scale;
    if (row == 0) scale = std::to_string(top);
    if (row == kRows / 2) scale = std::to_string(top / 2);
    std::string bars;
    const int bottom = 2 * (kRows - 1 - row);  // in half blocks
    for (const int height : halves) {
      bars.push_back(height >= bottom + 2   ? block::kFull
                     : height == bottom + 1 ? block::kLowerHalf
                                            : ' ');
    }
    WriteBoxRow(file, a,
                {{a.Value, PadLeft(scale, kScaleWidth - 1) + " "},
                 {a.Frame, std::string(1, scale.empty() ? block::kAxis : block::kAxisTick)},
                 {a.Name, bars}},
                kInner);
  }
  WriteBoxRow(file, a,
              {{a.Value, PadLeft("0", kScaleWidth - 1) + " "},
               {a.Frame, block::kAxisCorner + std::string(calls.size(), block::kAxisLine)}},
              kInner);
  std::string tens;
  std::string units;
  for (int day = first; day <= today; ++day) {
    const int ofMonth = DateOfDay(day).day;
    tens.push_back(ofMonth >= 10 ? static_cast<char>('0' + ofMonth / 10) : ' ');
    units.push_back(static_cast<char>('0' + ofMonth % 10));
  }
  const std::string indent(kScaleWidth + 1, ' ');
  WriteBoxRow(file, a, {{a.Integer, indent + tens}}, kInner);
  WriteBoxRow(file, a, {{a.Integer, indent + units}}, kInner);
  file.Write(rule);
  const auto busiest = std::find(calls.begin(), calls.end(), most) - calls.begin();
  WriteChartFooter(file, a,
                   {{a.Value, WithBlankBefore(MonthAndDay(first))},
                    {a.Legend, " TO "},
                    {a.Value, MonthAndDay(today)},
                    {a.Legend, "   ALL DAYS "},
                    {a.Value, std::to_string(total)},
                    {a.Legend, " CALLS"}},
                   "", MonthAndDay(first + static_cast<int>(busiest)), most, kInner);
}

}  // namespace zentary
