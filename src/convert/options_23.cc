#include "convert/options_23.h"

#include "platform/input_file.h"
#include "shared/output_file.h"
#include "shared/text_reader.h"
#include "text/text.h"

namespace zentary {

namespace {
constexpr int kVersion230Lines = 23;
constexpr std::size_t kFirstLineLength = 255;
}  // namespace

bool IsConvertedFirstLine(std::string_view line) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  bool negative = false;
  // The right-hand side both tests the sign and steps past it, so i then points at the first
  // digit.
  if (line[i] == '+' || line[i] == '-') negative = line[i++] == '-';
  // A sign with nothing after it is not a number.
  if (i == line.size()) return false;
  std::uint32_t value = 0;  // only the low 16 bits count
  for (; i < line.size(); ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
    // Masking at each digit keeps a long number from overflowing and leaves its value modulo
    // 65536: 65766 counts as 230, 65536 as 0.
    value = (value * 10 + static_cast<std::uint32_t>(line[i] - '0')) & 0xFFFF;
  }
  // Two's complement in 16 bits: -1 becomes 65535 and so counts as converted, while -0 stays 0.
  if (negative) value = (0x10000 - value) & 0xFFFF;
  return value >= kConvertedVersion;
}

std::string BaseFileName(std::string_view oldName) {
  // Cut first, then trimmed at the stop: "ZentaCAL.ASC" is cut to "ZentaCAL", and "TOP.ASC" passes
  // the cut whole and becomes "TOP".
  std::string name = Cut(oldName, kBaseNameLength);
  std::size_t stop = name.find('.');
  if (stop != std::string::npos) name.erase(stop);
  return name;
}

Convert23Result ReadOldOptions(Services& services, OptionsRecord& options) {
  Console& console = services.console;
  std::unique_ptr<InputFile> opened = OpenOrdinaryFile(services.files, kOptionsFileName);
  if (!opened) {
    console.WriteLine(std::string("Options file ") + kOptionsFileName + " not found.");
    return Convert23Result::kMissing;
  }
  InputFile& file = *opened;
  TextReader text(file);
  // Read at a greater length than a board name, since the test looks at the whole line; the name
  // is cut to its own length below.
  std::string first = ReadTextLine(text, kFirstLineLength);
  if (IsConvertedFirstLine(first)) {
    file.Close();
    console.WriteLine("No conversion necessary");
    return Convert23Result::kNotNecessary;
  }
  // Set only after both early returns, which leave the caller's record untouched.
  options = DefaultOptions();
  options.Version = kConvertedVersion;
  options.BoardName = Cut(first, kBoardNameLength);
  options.ActivityLogPath = ReadTextLine(text, kPathLength);
  options.OutputPath = ReadTextLine(text, kPathLength);
  // The list lines hold whole file names; the new file keeps their base names.
  for (int id = 0; id < kListCount; ++id) {
    ListSettings& list = options.Lists[id];
    ReadListLine(text, kFileNameLength, id, list);
    // Shown before the name is shortened, so the operator sees it as the old file had it.
    console.WriteLine(BlankControls(list.FileName));
    list.FileName = BaseFileName(list.FileName);
  }
  for (TripleSettings& triple : options.Triples) {
    ReadTripleLine(text, kFileNameLength, triple);
    triple.FileName = BaseFileName(triple.FileName);
  }
  ReadColourLine(text, options);
  options.AnsiExtension = ReadTextLine(text, kExtensionLength);
  // Only a capital Y turns this on; an empty line or "y" means no.
  options.CountDown = ReadTextLine(text, 1) == "Y";
  options.UserFilePath = ReadTextLine(text, kPathLength);
  // Closed here because WriteOptions23 replaces the same file next.
  file.Close();
  options.AsciiExtension = "ASC";
  console.WriteLine("Conversion done.");
  return Convert23Result::kConverted;
}

void WriteOptions23(Services& services, const OptionsRecord& options) {
  OutputFile file(services, kOptionsFileName, Durability::kSynced);
  file.Write(FormatOptionsFile(options, kVersion230Lines));
  file.Commit();
}

}  // namespace zentary
