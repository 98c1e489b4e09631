#include "convert/options_20.h"

#include "convert/range_check.h"
#include "platform/input_file.h"
#include "platform/output_file.h"
#include "platform/text_reader.h"
#include "text/text.h"

namespace zentary {

namespace {

constexpr int kLastListId = kListCount - 1;

std::string Number(std::int64_t value, std::size_t width) {
  return PadLeft(std::to_string(value), width);
}

// Reads the next number of the file and tests it against the range of its setting.
std::int64_t ReadInRange(TextReader& text, std::int64_t low, std::int64_t high, int line,
                         const char* what) {
  return CheckRange(text.ReadNumber(), low, high, kOptionsFileName,
                    "line " + std::to_string(line) + ": " + what);
}

}  // namespace

Options20 DefaultOptions20() {
  Options20 options;
  for (int id = 0; id < kListCount; ++id) {
    ListSettings20& list = options.Lists[id];
    list.FileName = kListRows[id].defaultFileName20;
    list.Number = kListRows[id].defaultNumber20;
    list.Points = id < kCategoryCount ? kCategoryRows[id].defaultPoints : 0;
  }
  for (int t = 0; t < kTripleCount; ++t) {
    TripleSettings20& triple = options.Triples[t];
    triple.FileName = kTripleRows[t].defaultFileName20;
    for (int k = 0; k < 3; ++k) {
      triple.Categories[k] = static_cast<std::uint8_t>(kTripleRows[t].defaultCategories[k]);
    }
  }
  return options;
}

std::string WithTrailingBackslash(const std::string& directory) {
  // A directory typed the Linux way already ends in a separator.
  if (directory.empty() || directory.back() == '\\' || directory.back() == '/') return directory;
  // Beyond the field when it is full, as the current options keep it (WithBackslash).
  return directory + "\\";
}

Options20 ReadOptions15(InputFile& file) {
  Options20 options = DefaultOptions20();
  TextReader text(file);
  options.BoardName = ReadTextLine(text, kBoardNameLength);
  options.ActivityLogPath = ReadTextLine(text, kPathLength);
  options.OutputPath = ReadTextLine(text, kPathLength);
  int line = 4;
  for (ListSettings20& list : options.Lists) {
    list.FileName = text.ReadString(kFileNameLength);
    // Checked as a 64-bit value before the cast, which would otherwise turn 70000 into 4464
    // without a word.
    list.Number = static_cast<std::uint16_t>(ReadInRange(text, 0, UINT16_MAX, line, "number"));
    list.Points =
        static_cast<std::int16_t>(ReadInRange(text, INT16_MIN, INT16_MAX, line, "points"));
    text.SkipLine();
    ++line;
  }
  for (TripleSettings20& triple : options.Triples) {
    triple.FileName = text.ReadString(kFileNameLength);
    triple.Number = static_cast<std::uint16_t>(ReadInRange(text, 0, UINT16_MAX, line, "number"));
    for (std::uint8_t& category : triple.Categories) {
      // A category is the id of one of the eleven lists, so 10 passes and 11 is a range error.
      category = static_cast<std::uint8_t>(ReadInRange(text, 0, kLastListId, line, "category"));
    }
    text.SkipLine();
    ++line;
  }
  for (std::uint16_t& user : options.ExcludedUsers) {
    user =
        static_cast<std::uint16_t>(ReadInRange(text, 0, UINT16_MAX, line, "excluded user number"));
    text.SkipLine();
    ++line;
  }
  file.Close();
  // Done after reading, so the added backslash does not count against the field length;
  // FormatOptions20 cuts the path to that length again.
  options.ActivityLogPath = WithTrailingBackslash(options.ActivityLogPath);
  options.OutputPath = WithTrailingBackslash(options.OutputPath);
  return options;
}

std::string FormatOptions20(const Options20& options) {
  std::string out;
  auto line = [&](const std::string& text) { out += text + "\r\n"; };
  line(options.BoardName);
  line(Cut(options.ActivityLogPath, kPathLength));
  line(Cut(options.OutputPath, kPathLength));
  for (const ListSettings20& list : options.Lists) {
    // A default line reads "ZentaMES.ASC N 2    30      3". The widths keep a blank before each
    // number even at the limits: 65535 fills five of 6 places, -32768 six of 7.
    line(PadRight(list.FileName, kFileNameLength) + (list.Down ? " Y" : " N") +
         Number(list.Columns, 2) + Number(list.Number, 6) + Number(list.Points, 7));
  }
  for (const TripleSettings20& triple : options.Triples) {
    // The first default triple gives "ZentaTR1.ASC    15  0  2  3".
    std::string text = PadRight(triple.FileName, kFileNameLength) + Number(triple.Number, 6);
    for (std::uint8_t category : triple.Categories) text += Number(category, 3);
    line(text);
  }
  return out;
}

Options20 ConvertOptionsTo20(Services& services) {
  Options20 options = DefaultOptions20();
  // Without an old file the defaults stay, and a 2.0 file is still written. ReadOptions15 closes
  // the old file before it is replaced, and an error in it is thrown before the output is opened.
  if (std::unique_ptr<InputFile> old = OpenOrdinaryFile(services.files, kOptionsFileName)) {
    options = ReadOptions15(*old);
  }
  OutputFile file(services, kOptionsFileName, Durability::kSynced);
  file.Write(FormatOptions20(options));
  file.Commit();
  return options;
}

}  // namespace zentary
