#include "shared/log_list.h"

#include "platform/input_file.h"
#include "platform/text_reader.h"
#include "text/text.h"

namespace zentary {

namespace {

// Longer than any path the host allows; a longer line is cut and its name is not found.
constexpr std::size_t kMaxListLine = 4096;

}  // namespace

std::optional<std::vector<std::string>> ReadLogList(Services& services) {
  std::unique_ptr<InputFile> opened = OpenOrdinaryFile(services.files, kLogListFileName);
  if (!opened) return std::nullopt;
  InputFile& file = *opened;
  TextReader text(file, 4096);
  std::vector<std::string> names;
  std::string line;
  while (text.ReadLine(line, kMaxListLine)) {
    std::string name = TrimControls(line);
    if (name.empty() || name.front() == ';') continue;
    names.push_back(std::move(name));
  }
  file.Close();
  return names;
}

std::string ActivityLogFullName(const OptionsRecord& options) {
  return options.ActivityLogPath +
         (options.ActivityLogName.empty() ? std::string("ACTIVITY.LOG") : options.ActivityLogName);
}

std::string LogKey(std::string_view fullName) {
  std::string key = UpperCaseAscii(fullName);
  for (char& c : key) {
    if (c == '/') c = '\\';
  }
  return key;
}

}  // namespace zentary
