/*
 * Picks a list's headings out of its screen by fixed row position, trimming blanks, NULs and
 * vertical box lines from both ends of each piece.
 */
#include "view/screen_title.h"

namespace zentary {

namespace {

constexpr unsigned char kDoubleVertical = 0xBA;  // ║

bool IsMargin(unsigned char c) { return c == ' ' || c == 0 || c == kDoubleVertical || c == 0xB3; }

// The characters of `row` from `begin` to `end` without the margins around them.
std::string Trimmed(const ScreenRow& row, std::size_t begin, std::size_t end) {
  while (begin < end && IsMargin(row[begin].character)) ++begin;
  while (end > begin && IsMargin(row[end - 1].character)) --end;
  std::string text;
  for (std::size_t i = begin; i < end; ++i) text.push_back(static_cast<char>(row[i].character));
  return text;
}

}  // namespace

std::string ScreenTitle(const ScreenGrid& screen) {
  if (screen.rows.size() < 2) return {};
  return Trimmed(screen.rows[1], 0, screen.rows[1].size());
}

std::string ScreenColumnTitles(const ScreenGrid& screen) {
  if (screen.rows.size() < 4) return {};
  const ScreenRow& row = screen.rows[3];
  std::string titles;
  std::size_t start = 0;
  // Runs one step past the last cell so that the row's end closes the final column; the size test
  // comes first, so that step reads no cell.
  for (std::size_t i = 0; i <= row.size(); ++i) {
    if (i < row.size() && row[i].character != kDoubleVertical) continue;
    const std::string title = Trimmed(row, start, i);
    // An empty piece, as before a leading double line, adds neither title nor comma.
    if (!title.empty()) titles += (titles.empty() ? "" : ", ") + title;
    start = i + 1;
  }
  return titles;
}

}  // namespace zentary
