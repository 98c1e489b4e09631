#include "lists/single_list.h"

#include "lists/list_layout.h"
#include "lists/ranking.h"
#include "shared/output_file.h"
#include "text/text.h"

namespace zentary {

namespace {

// What the writing of one list file works from.
struct ListWriting {
  const OptionsRecord& options;
  const UserTable& users;
  const ListAppearance& appearance;
};

// The place number, name and amount of one grid cell; a place beyond the list is empty.
struct Cell {
  int place;
  std::string_view name;
  std::int32_t amount;
};

// Writes the grid rows of a list of n entries in `columns` cells: each row is `rowStart`, then
// every cell through `writeCell` followed by [Frame] and " │" (" ║" after the last), then
// the line end.
template <typename WriteCell>
void WriteGridRows(const ListWriting& writing, const RankTable& table, int n, int columns,
                   bool down, OutputFile& file, std::string_view rowStart, WriteCell writeCell) {
  const int rows = (n + columns - 1) / columns;
  for (int i = 1; i <= rows; ++i) {
    file.Write(rowStart);
    for (int c = 1; c <= columns; ++c) {
      int place = GridPlace(down, writing.options.CountDown, columns, rows, i, c);
      Cell cell{place, {}, 0};
      if (place <= n) {
        const RankEntry& entry = table[place];
        cell.name = writing.users.Slot(entry.Slot).Name;
        cell.amount = entry.Amount;
      }
      writeCell(cell);
      file.Write(writing.appearance.Frame);
      file.Write(c < columns ? box::kSingleBar : box::kDoubleBar);
    }
    file.Write(kLineEnd);
  }
}

// Writes the head of a grid list of `columns` cells, each `cellWidth` wide: the title centred
// in its box, then the row of column headings ("     NAME" and the list's heading, filling the
// cell) in `legendColour`, and the rule under them.
void WriteGridHead(const ListAppearance& a, int id, const std::string& title, int columns,
                   std::size_t cellWidth, const std::string& legendColour, OutputFile& file) {
  // The cells and the bars between them.
  const std::size_t inner = static_cast<std::size_t>(columns) * (cellWidth + 1) - 1;
  WriteTitleBox(file, a, title, inner);
  file.Write(BoxLine(box::kLeftTee, box::kColumnStart, box::kRightTee, columns, cellWidth));
  file.Put(box::kVertical);
  for (int c = 1; c <= columns; ++c) {
    file.Write(legendColour);
    file.Write("     NAME");
    file.Write(PadLeft(ListHeading(id), cellWidth - 10));
    file.Write(a.Frame);
    file.Write(c < columns ? box::kSingleBar : box::kDoubleBar);
  }
  file.Write(kLineEnd);
  file.Write(BoxLine(box::kLeftTee, box::kColumnCross, box::kRightTee, columns, cellWidth));
}

void WriteTwoColumns(const ListWriting& writing, int id, const RankTable& table, int n,
                     const std::string& title, OutputFile& file) {
  const ListAppearance& a = writing.appearance;
  constexpr std::size_t kCell = 35;
  WriteGridHead(a, id, title, 2, kCell, a.Legend, file);

  const std::string rowStart(1, box::kVertical);
  const bool down = writing.options.Lists[id].Down;
  WriteGridRows(writing, table, n, 2, down, file, rowStart, [&](const Cell& cell) {
    file.Write(a.Integer);
    file.Write(RightAlign(cell.place, 4));
    file.Write("> ");
    file.Write(a.Name);
    WriteName(file, PadRight(cell.name, kUserNameLength));
    file.Write(a.Value);
    file.Write(RightAlign(cell.amount, 8));
  });
  file.Write(BoxLine(box::kBottomLeft, box::kColumnEnd, box::kBottomRight, 2, kCell));
}

void WriteThreeColumns(const ListWriting& writing, int id, const RankTable& table, int n,
                       const std::string& title, OutputFile& file) {
  const ListAppearance& a = writing.appearance;
  constexpr std::size_t kCell = 25;
  const bool pointList = id >= kBestUsers;
  const std::size_t nameWidth = pointList ? 12 : 14;
  const std::size_t valueWidth = pointList ? 7 : 5;
  // Three-column headings take the Heading colour.
  WriteGridHead(a, id, title, 3, kCell, a.Heading, file);

  const std::string rowStart = a.Frame + std::string(1, box::kVertical);
  const bool down = writing.options.Lists[id].Down;
  WriteGridRows(writing, table, n, 3, down, file, rowStart, [&](const Cell& cell) {
    file.Write(a.Integer);
    file.Write(RightAlign(cell.place, 4));
    file.Put(' ');
    file.Write(a.Name);
    WriteName(file, AbbreviateName(cell.name, nameWidth));
    file.Write(a.Value);
    file.Write(RightAlign(cell.amount, valueWidth));
  });
  file.Write(BoxLine(box::kBottomLeft, box::kColumnEnd, box::kBottomRight, 3, kCell));
}

}  // namespace

int GridPlace(bool down, bool countDown, int columns, int rows, int row, int cell) {
  if (!countDown) return down ? (cell - 1) * rows + row : columns * (row - 1) + cell;
  return down ? (columns - cell) * rows + (rows + 1 - row)
              : columns * (rows - row) + (columns + 1 - cell);
}

void WriteSingleList(OutputFile& file, const OptionsRecord& options, const RankSource& source,
                     int id, const ListAppearance& a) {
  WriteSingleList(file, options, source, id, a, options.BoardName + " " + ListTitle(id));
}

void WriteSingleList(OutputFile& file, const OptionsRecord& options, const RankSource& source,
                     int id, const ListAppearance& a, const std::string& subject) {
  const ListSettings& list = options.Lists[id];
  RankTable table;
  RankUsers(source, id, list.Number, table);
  const int n = table.EntryCount();

  const ListWriting writing{options, source.users, a};
  // The board's name in the subject may hold control characters, as a caller's name may.
  const std::string title = "TOP " + std::to_string(n) + " " + BlankControls(subject);
  file.Write(a.ClearScreen);
  file.Write(a.Background);
  if (list.Columns == 2) {
    WriteTwoColumns(writing, id, table, n, title, file);
  } else if (list.Columns == 3) {
    WriteThreeColumns(writing, id, table, n, title, file);
  }
  WriteCreditLine(file, a);
  if (id >= kBestUsers) WritePointsLegend(file, options);
}

}  // namespace zentary
