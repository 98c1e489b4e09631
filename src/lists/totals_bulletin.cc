#include "lists/totals_bulletin.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lists/list_layout.h"
#include "shared/catalogue.h"
#include "shared/period_figures.h"
#include "text/text.h"

namespace zentary {

namespace {

constexpr std::size_t kInner = 77;
constexpr std::size_t kFigureWidth = 11;

struct Column {
  std::string heading;
  std::array<std::uint64_t, kCategoryCount> counts;
};

std::vector<Column> Columns(const UserTable& table, const History& history, int today) {
  const Participants participants(table);
  std::vector<Column> columns;
  for (const PeriodRow& period : kPeriodRows) {
    columns.push_back({period.title, PeriodTotals(history, participants, period.days(today))});
  }
  Column allTime{"ALL TIME", {}};
  for (int slot = 1; slot <= table.UserCount(); ++slot) {
    if (!table[slot].Include) continue;
    for (int k = 0; k < kCategoryCount; ++k) allTime.counts[k] += CategoryCounter(table[slot], k);
  }
  columns.push_back(allTime);
  return columns;
}

// `count` per call to two places, or "-" without calls.
std::string PerCall(std::uint64_t count, std::uint64_t calls) {
  if (calls == 0) return "-";
  const std::uint64_t hundredths = (count * 200 + calls) / (calls * 2);
  const std::uint64_t cents = hundredths % 100;
  return std::to_string(hundredths / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

}  // namespace

void WriteTotalsBulletin(OutputFile& file, const std::string& boardName, const UserTable& table,
                         const History& history, int today, const ListAppearance& a) {
  const std::vector<Column> columns = Columns(table, history, today);
  const std::size_t labelWidth = kInner - 2 - columns.size() * kFigureWidth;
  const std::string name = TrimControls(BlankControls(boardName));
  auto row = [&](const std::string& labelColour, const std::string& label,
                 const std::string& figures) {
    WriteBoxRow(file, a,
                {{labelColour, WithBlankBefore(PadRight(label, labelWidth))}, {a.Value, figures}},
                kInner);
  };
  const std::string rule = BoxLine(box::kLeftTee, box::kHorizontal, box::kRightTee, 1, kInner);

  file.Write(a.ClearScreen);
  file.Write(a.Background);
  WriteTitleBox(file, a, name.empty() ? "TOTALS" : name + " TOTALS", kInner);
  file.Write(rule);
  std::string headings;
  for (const Column& column : columns) headings += PadLeft(column.heading, kFigureWidth);
  WriteBoxRow(file, a, {{a.Legend, std::string(1 + labelWidth, ' ') + headings}}, kInner);
  file.Write(rule);
  for (int k = 0; k < kCategoryCount; ++k) {
    std::string figures;
    for (const Column& column : columns)
      figures += RightAlign(static_cast<std::int64_t>(column.counts[k]), kFigureWidth);
    row(a.Name, UpperCaseAscii(kCategoryRows[k].totalLabel), figures);
  }
  file.Write(rule);
  row(a.Legend, "PER CALL", std::string(columns.size() * kFigureWidth, ' '));
  for (int k = 1; k < kCategoryCount; ++k) {
    std::string figures;
    for (const Column& column : columns) {
      figures += PadLeft(PerCall(column.counts[k], column.counts[0]), kFigureWidth);
    }
    row(a.Name, UpperCaseAscii(kCategoryRows[k].totalLabel), figures);
  }
  file.Write(BoxLine(box::kBottomLeft, box::kHorizontal, box::kBottomRight, 1, kInner));
  WriteCreditLine(file, a);
}

}  // namespace zentary
