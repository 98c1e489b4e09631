#include "lists/triple_list.h"

#include <algorithm>
#include <array>

#include "lists/list_layout.h"
#include "lists/ranking.h"
#include "shared/output_file.h"
#include "text/text.h"

namespace zentary {

namespace {
constexpr int kColumns = 3;
// Three cells of 25 and the two bars between them. A cell is a blank, 17 of name, 6 of value and
// the blank that begins kDoubleBar.
constexpr std::size_t kInner = 77;
constexpr std::size_t kCell = 25;
constexpr std::size_t kNameWidth = 17;
constexpr std::size_t kValueWidth = 6;

bool IsListId(int id) { return id >= 0 && id < kListCount; }
}  // namespace

std::string TripleColumnTitle(int id) {
  if (!IsListId(id)) return {};
  if (id == kBestUsers || id == kWorstUsers) return ListTitle(id);
  return std::string("TOP ") + ListTitle(id);
}

void WriteTripleList(OutputFile& file, const OptionsRecord& options, const RankSource& source,
                     int t, const ListAppearance& a) {
  const TripleSettings& triple = options.Triples[t - 1];
  std::array<RankTable, kColumns> columns;
  std::array<int, kColumns> counts{};
  for (int k = 0; k < kColumns; ++k) {
    int id = triple.Categories[k];
    if (IsListId(id)) {
      RankUsers(source, id, triple.Number, columns[k]);
      counts[k] = columns[k].EntryCount();
    }
  }
  // Zero when no column has entries; the box then has its head and bottom line but no rows.
  const int m = *std::max_element(counts.begin(), counts.end());

  file.Write(a.ClearScreen);
  file.Write(a.Background);
  WriteTitleBox(file, a,
                BlankControls(options.BoardName) + " Top " + std::to_string(m) + " users list",
                kInner);
  file.Write(BoxLine(box::kLeftTee, box::kDoubleStart, box::kRightTee, kColumns, kCell));
  for (int k = 0; k < kColumns; ++k) {
    file.Write(a.Frame);
    file.Put(box::kVertical);
    file.Write(a.Legend);
    file.Write(Centre(TripleColumnTitle(triple.Categories[k]), kCell));
  }
  file.Write(a.Frame);
  file.Put(box::kVertical);
  file.Write(kLineEnd);
  file.Write(BoxLine(box::kLeftTee, box::kDoubleCross, box::kRightTee, kColumns, kCell));
  for (int i = 1; i <= m; ++i) {
    // Counting down with m = 10 starts at place 10 and ends at 1, so the first places of all
    // columns share the last line.
    const int r = options.CountDown ? m + 1 - i : i;
    file.Put(box::kVertical);
    for (int k = 0; k < kColumns; ++k) {
      // Below its own count a column shows its (empty) ranked entries; a column that was
      // not ranked, or is shorter than m, shows empty entries.
      RankEntry entry;
      // Guards the index: an unranked column has no Entries at all, and newest users stop at 40
      // places even when another column runs to 100. The default entry prints amount 0.
      if (r <= columns[k].Count) entry = columns[k][r];
      file.Put(' ');
      file.Write(a.Name);
      WriteName(file, AbbreviateName(source.users.Slot(entry.Slot).Name, kNameWidth));
      file.Write(a.Value);
      file.Write(RightAlign(entry.Amount, kValueWidth));
      file.Write(a.Frame);
      file.Write(box::kDoubleBar);
    }
    file.Write(kLineEnd);
  }
  file.Write(BoxLine(box::kBottomLeft, box::kDoubleEnd, box::kBottomRight, kColumns, kCell));
  WriteCreditLine(file, a);
}

}  // namespace zentary
