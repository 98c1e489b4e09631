#include "lists/period_requests.h"

#include <charconv>
#include <memory>
#include <set>
#include <sstream>

#include "platform/input_file.h"
#include "platform/text_reader.h"
#include "shared/board_file_names.h"
#include "shared/catalogue.h"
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

// The words of a line: the name, the kind's word, then what the kind reads.
using Words = std::vector<std::string>;

// "NAME last CALLS".
bool ReadLastCalls(const Words& words, PeriodBulletin* bulletin) {
  return words.size() == 3 &&
         ParsePlaces(words[2], static_cast<int>(kLastCallsKept), &bulletin->places);
}

// "NAME PERIOD LIST PLACES" once bulletin->period is set from the kind's word.
bool ReadPeriodList(const Words& words, PeriodBulletin* bulletin) {
  if (words.size() != 4) return false;
  const std::string list = UpperCaseAscii(words[2]);
  bool known = false;
  for (const ListRow& row : kListRows) {
    if (row.periodKeyword != nullptr && list == row.periodKeyword) {
      bulletin->listId = row.id;
      known = true;
    }
  }
  return known && ParsePlaces(words[3], 1500, &bulletin->places);
}

bool NamesLastCalls(const std::string& word, PeriodBulletin* bulletin) {
  if (word != "LAST") return false;
  bulletin->lastCalls = true;
  return true;
}

// A period of the catalogue (TODAY, WEEK, MONTH).
bool NamesPeriod(const std::string& word, PeriodBulletin* bulletin) {
  for (const PeriodRow& row : kPeriodRows) {
    if (word == row.keyword) {
      bulletin->period = row.id;
      return true;
    }
  }
  return false;
}

bool NamesTemplate(const std::string& word, PeriodBulletin* /*bulletin*/) {
  return word == "TEMPLATE";
}

// "NAME template FILE", FILE a plain file name of the board's folder.
bool ReadTemplate(const Words& words, PeriodBulletin* bulletin) {
  if (words.size() != 3 || PlainFileNameFault(words[2])) return false;
  bulletin->templateFile = words[2];
  return true;
}

// Each kind of bulletin a line may ask for: whether the word after the name (in capitals)
// names it (setting what the word tells in the bulletin), and how the kind reads the words of
// its line. A new kind is one more row; its name is checked as every kind's is.
struct BulletinKind {
  bool (*names)(const std::string& word, PeriodBulletin* bulletin);
  bool (*read)(const Words& words, PeriodBulletin* bulletin);
};
constexpr BulletinKind kKinds[] = {
    {NamesLastCalls, ReadLastCalls},
    {NamesPeriod, ReadPeriodList},
    {NamesTemplate, ReadTemplate},
};

// The bulletin of one line's words, or nothing.
bool ParseLine(const Words& words, PeriodBulletin* bulletin) {
  if (words.size() < 3) return false;
  const std::string word = UpperCaseAscii(words[1]);
  for (const BulletinKind& kind : kKinds) {
    PeriodBulletin asked{.baseName = words[0]};
    if (kind.names(word, &asked)) {
      *bulletin = asked;
      return kind.read(words, bulletin);
    }
  }
  return false;
}

// The names the options give their lists' files, in capitals.
std::set<std::string> OptionListNames(const OptionsRecord& options) {
  std::set<std::string> names;
  for (const ListSettings& list : options.Lists) names.insert(UpperCaseAscii(list.FileName));
  for (const TripleSettings& triple : options.Triples) {
    names.insert(UpperCaseAscii(triple.FileName));
  }
  return names;
}

}  // namespace

std::optional<std::string> BulletinNameFault(const std::string& name,
                                             const std::set<std::string>& taken,
                                             const std::set<std::string>& listNames) {
  if (std::optional<std::string> fault = BaseNameFault(name)) return fault;
  const std::string key = UpperCaseAscii(name);
  if (listNames.count(key) != 0) return "names a list of the options";
  if (taken.count(key) != 0) return "is taken by an earlier line";
  return std::nullopt;
}

std::vector<PeriodBulletin> ParsePeriodRequests(Services& services, const OptionsRecord& options,
                                                const std::string& text) {
  std::vector<PeriodBulletin> bulletins;
  const std::set<std::string> listNames = OptionListNames(options);
  std::set<std::string> taken;  // the names of the bulletins so far, in capitals
  std::string_view rest = text;
  rest.remove_prefix(ByteOrderMarkLength(rest));  // a file saved by a Windows editor
  if (const std::size_t ctrlZ = rest.find('\x1A'); ctrlZ != std::string_view::npos) {
    rest = rest.substr(0, ctrlZ);
  }
  const std::string file = kPeriodRequestsFileName;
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
    Words words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty() || words[0][0] == ';' || words[0][0] == '#') continue;
    const std::string where = file + " line " + std::to_string(number);
    if (bulletins.size() == kPeriodRequestsLimit) {
      ReportError(services, where + ": more than " + std::to_string(kPeriodRequestsLimit) +
                                " bulletins; the rest left out.");
      break;
    }
    if (const std::optional<std::string> fault = BulletinNameFault(words[0], taken, listNames)) {
      ReportError(services,
                  where + ": " + BlankControls(words[0].substr(0, 12)) + " " + *fault + ".");
      continue;
    }
    PeriodBulletin bulletin;
    if (ParseLine(words, &bulletin)) {
      taken.insert(UpperCaseAscii(bulletin.baseName));
      bulletins.push_back(bulletin);
    } else {
      ReportError(services, where + " asks for no known bulletin.");
    }
  }
  return bulletins;
}

std::vector<PeriodBulletin> ReadPeriodRequests(Services& services, const OptionsRecord& options) {
  std::unique_ptr<InputFile> file = OpenOrdinaryFile(services.files, kPeriodRequestsFileName);
  if (!file) return {};
  std::string text(static_cast<std::size_t>(file->Size()), '\0');
  file->ReadExact(text.data(), text.size());
  file->Close();
  return ParsePeriodRequests(services, options, text);
}

}  // namespace zentary
