#include "compiler/further_marker.h"

#include "platform/input_file.h"
#include "shared/text_reader.h"
#include "text/text.h"

namespace zentary {

std::vector<LogOffset> ReadFurtherOffsets(Services& services) {
  std::vector<LogOffset> offsets;
  std::unique_ptr<InputFile> opened = OpenOrdinaryFile(services.files, kFurtherMarkerFileName);
  if (!opened) return offsets;
  InputFile& file = *opened;
  TextReader text(file, 4096);
  while (!text.AtEnd()) {
    LogOffset entry;
    entry.offset = text.ReadNumber();
    entry.name = TrimControls(text.ReadString(4096));
    // Drops the rest of a name beyond 4096 characters, so that the next number is read from a new
    // line.
    text.SkipLine();
    if (!entry.name.empty()) offsets.push_back(std::move(entry));
  }
  file.Close();
  return offsets;
}

std::string FormatFurtherOffsets(const std::vector<LogOffset>& offsets) {
  std::string text;
  for (const LogOffset& entry : offsets) {
    text += std::to_string(entry.offset) + " " + entry.name + "\r\n";
  }
  return text;
}

}  // namespace zentary
