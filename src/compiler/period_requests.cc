#include "compiler/period_requests.h"

#include <charconv>
#include <memory>
#include <set>
#include <sstream>

#include "platform/input_file.h"
#include "platform/text_reader.h"
#include "shared/board_file_names.h"
#include "shared/error_log.h"
#include "shared/history.h"
#include "shared/options.h"
#include "text/text.h"

namespace zentary {

namespace {

struct NamedList {
  const char* key;
  int id;
};
// Keys must be in capitals: ParseLine upper-cases the word before it compares.
constexpr NamedList kLists[] = {{"CALLERS", kCallers},
                                {"POSTERS", kPosters},
                                {"UPLOADERS", kUploaders},
                                {"DOWNLOADERS", kDownloaders},
                                {"DOOR_USERS", kDoorUsers},
                                {"CARRIER_DROPPERS", kCarrierDroppers},
                                {"SECURITY_VIOLATORS", kSecurityViolators},
                                {"BEST_USERS", kBestUsers}};

// The whole word must be a number: "10x" stops before its end and "+5" does not parse. "0" fails
// the range but is already stored in `places`, so a caller must not use it after false.
bool ParsePlaces(const std::string& word, int most, int* places) {
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, *places);
  return error == std::errc{} && stop == end && *places >= 1 && *places <= most;
}

// The words of a line: the name, the kind's word, then what the kind reads.
using Words = std::vector<std::string>;

// "NAME last CALLS".
bool ReadLastCalls(const Words& words, PeriodBulletin* bulletin) {
  bulletin->lastCalls = true;
  return words.size() == 3 &&
         ParsePlaces(words[2], static_cast<int>(kLastCallsKept), &bulletin->places);
}

// "NAME PERIOD LIST PLACES" once bulletin->period is set from the kind's word.
bool ReadPeriodList(const Words& words, PeriodBulletin* bulletin) {
  if (words.size() != 4) return false;
  const std::string list = UpperCaseAscii(words[2]);
  bool known = false;
  for (const NamedList& named : kLists) {
    if (list == named.key) {
      bulletin->listId = named.id;
      known = true;
    }
  }
  return known && ParsePlaces(words[3], 1500, &bulletin->places);
}

// Each kind of bulletin a line may ask for, by the word after the name (in capitals): how the
// kind starts its bulletin and reads the words of its line. A new kind is one more row.
struct BulletinKind {
  const char* word;
  void (*start)(PeriodBulletin* bulletin);
  bool (*read)(const Words& words, PeriodBulletin* bulletin);
};
constexpr BulletinKind kKinds[] = {
    {"LAST", [](PeriodBulletin*) {}, ReadLastCalls},
    {"TODAY", [](PeriodBulletin* b) { b->period = Period::kToday; }, ReadPeriodList},
    {"WEEK", [](PeriodBulletin* b) { b->period = Period::kWeek; }, ReadPeriodList},
    {"MONTH", [](PeriodBulletin* b) { b->period = Period::kMonth; }, ReadPeriodList},
};

// The bulletin of one line's words, or nothing.
bool ParseLine(const Words& words, PeriodBulletin* bulletin) {
  if (words.size() < 3) return false;
  bulletin->baseName = words[0];
  const std::string word = UpperCaseAscii(words[1]);
  for (const BulletinKind& kind : kKinds) {
    if (word == kind.word) {
      kind.start(bulletin);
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
