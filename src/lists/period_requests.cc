#include "lists/period_requests.h"

#include <charconv>
#include <memory>
#include <sstream>

#include "platform/input_file.h"
#include "platform/text_reader.h"
#include "shared/error_log.h"
#include "shared/history.h"
#include "shared/options.h"
#include "text/text.h"

namespace zentary {

namespace {

bool ParsePlaces(const std::string& word, int most, int* places) {
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, *places);
  return error == std::errc{} && stop == end && *places >= 1 && *places <= most;
}

// The bulletin of one line's words, or nothing.
bool ParseLine(const std::vector<std::string>& words, PeriodBulletin* bulletin) {
  bulletin->baseName = words[0];
  const std::string kind = UpperCaseAscii(words[1]);
  if (kind == "LAST") {
    bulletin->lastCalls = true;
    return words.size() == 3 &&
           ParsePlaces(words[2], static_cast<int>(kLastCallsKept), &bulletin->places);
  }
  if (words.size() != 4) return false;
  bool known = false;
  for (const PeriodRow& row : kPeriodRows) {
    if (kind == row.keyword) {
      bulletin->period = row.id;
      known = true;
    }
  }
  if (!known) return false;
  const std::string list = UpperCaseAscii(words[2]);
  known = false;
  for (const ListRow& row : kListRows) {
    if (row.periodKeyword != nullptr && list == row.periodKeyword) {
      bulletin->listId = row.id;
      known = true;
    }
  }
  return known && ParsePlaces(words[3], 1500, &bulletin->places);
}

}  // namespace

std::vector<PeriodBulletin> ParsePeriodRequests(Services& services, const std::string& text) {
  std::vector<PeriodBulletin> bulletins;
  std::string_view rest = text;
  rest.remove_prefix(ByteOrderMarkLength(rest));  // a file saved by a Windows editor
  if (const std::size_t ctrlZ = rest.find('\x1A'); ctrlZ != std::string_view::npos) {
    rest = rest.substr(0, ctrlZ);
  }
  int number = 0;
  while (!rest.empty()) {
    ++number;
    std::size_t stop = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, stop);
    if (stop == std::string_view::npos) {
      rest = {};
    } else {
      if (rest[stop] == '\r' && stop + 1 < rest.size() && rest[stop + 1] == '\n') ++stop;
      rest.remove_prefix(stop + 1);
    }
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty() || words[0][0] == ';' || words[0][0] == '#') continue;
    PeriodBulletin bulletin;
    if (words.size() >= 3 && ParseLine(words, &bulletin)) {
      bulletins.push_back(bulletin);
    } else {
      ReportError(services, std::string(kPeriodRequestsFileName) + " line " +
                                std::to_string(number) + " asks for no known bulletin.");
    }
  }
  return bulletins;
}

std::vector<PeriodBulletin> ReadPeriodRequests(Services& services) {
  std::unique_ptr<InputFile> file = OpenOrdinaryFile(services.files, kPeriodRequestsFileName);
  if (!file) return {};
  std::string text(static_cast<std::size_t>(file->Size()), '\0');
  file->ReadExact(text.data(), text.size());
  file->Close();
  return ParsePeriodRequests(services, text);
}

}  // namespace zentary
