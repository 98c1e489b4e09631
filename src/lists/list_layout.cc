#include "lists/list_layout.h"

#include "text/text.h"

namespace zentary {

namespace {

constexpr std::size_t kLegendLabelWidth = 28;
constexpr std::size_t kLegendWeightWidth = 6;

// "Calls" becomes two blanks, the word and 21 dots, 28 characters in all; a longer label is not
// cut and would push its weight to the right.
std::string LegendLabel(std::string_view word) {
  std::string label = "  ";
  label.append(word);
  if (label.size() < kLegendLabelWidth) label.append(kLegendLabelWidth - label.size(), '.');
  return label;
}

}  // namespace

const char* ListTitle(int id) { return kListRows[id].title; }
const char* ListHeading(int id) { return kListRows[id].heading; }

std::string Centre(std::string_view text, std::size_t width) {
  // Also keeps the unsigned subtraction below from wrapping. An odd blank goes to the right:
  // "USERS" in 10 gets two before and three after.
  if (text.size() >= width) return std::string(text);
  std::string out((width - text.size()) / 2, ' ');
  out.append(text);
  out.append(width - out.size(), ' ');
  return out;
}

std::string RightAlign(std::int64_t number, std::size_t width) {
  return PadLeft(std::to_string(number), width);
}

// The line is cells * cellWidth + cells + 1 characters wide before its end: three cells of 25 give
// 79, the same as one cell of 77.
std::string BoxLine(char left, char junction, char right, int cells, std::size_t cellWidth) {
  std::string line(1, left);
  for (int c = 0; c < cells; ++c) {
    if (c > 0) line.push_back(junction);
    line.append(cellWidth, box::kHorizontal);
  }
  line.push_back(right);
  line.append(kLineEnd);
  return line;
}

std::string AbbreviateName(std::string_view name, std::size_t width) {
  std::string text = TrimControls(name);
  if (text.size() > width) {
    // "CHRISTOPHER SMITH" in 14 becomes "C. SMITH" and six blanks; the blank found is kept as the
    // one after the full stop. A long name without a blank is only cut.
    std::size_t blank = text.find(' ');
    if (blank != std::string::npos) text = text.substr(0, 1) + "." + text.substr(blank);
  }
  return Cut(PadRight(text, width), width);
}

bool ColourFilesOn(const OptionsRecord& options) {
  return !TrimControls(options.AnsiExtension).empty();
}

void WriteTitleBox(OutputFile& file, const ListAppearance& a, std::string_view title,
                   std::size_t inner) {
  file.Write(a.Frame);
  file.Write(BoxLine(box::kTopLeft, box::kHorizontal, box::kTopRight, 1, inner));
  file.Put(box::kVertical);
  file.Write(a.Heading);
  file.Write(Centre(title, inner));
  file.Write(a.Frame);
  file.Put(box::kVertical);
  file.Write(kLineEnd);
}

void WriteName(OutputFile& file, std::string_view name) { file.Write(BlankControls(name)); }

void WriteCreditLine(OutputFile& file, const ListAppearance& appearance) {
  file.Write(appearance.Credit);
  file.Write(kCreditText);
  file.Write(kLineEnd);
  // Comes after the line end, so it colours what follows, such as the points legend of a single
  // list.
  file.Write(appearance.Closing);
}

void WritePointsLegend(OutputFile& file, const OptionsRecord& options) {
  // Two weights to a line, the last alone on its own.
  for (int k = 0; k < kCategoryCount; ++k) {
    file.Write(LegendLabel(kCategoryRows[k].legendLabel));
    file.Write(RightAlign(options.Lists[k].Points, kLegendWeightWidth));
    file.Write(k % 2 == 1 || k == kCategoryCount - 1 ? kLineEnd : "  ");
  }
}

}  // namespace zentary
