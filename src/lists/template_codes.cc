#include "lists/template_codes.h"

#include <charconv>
#include <string>
#include <vector>

#include "shared/options.h"
#include "text/text.h"

namespace zentary {

namespace {

template <typename Value>
struct Word {
  const char* text;
  Value value;
};

// The lists by their keywords, as Zentary.PER and the JSON name them.
constexpr Word<int> kListWords[] = {{"CALLERS", kCallers},
                                    {"POSTERS", kPosters},
                                    {"UPLOADERS", kUploaders},
                                    {"DOWNLOADERS", kDownloaders},
                                    {"DOOR_USERS", kDoorUsers},
                                    {"CARRIER_DROPPERS", kCarrierDroppers},
                                    {"SECURITY_VIOLATORS", kSecurityViolators},
                                    {"BEST_USERS", kBestUsers},
                                    {"WORST_USERS", kWorstUsers},
                                    {"ALL_USERS", kAllUsers},
                                    {"NEWEST_USERS", kNewestUsers}};

constexpr Word<TemplatePeriod> kPeriodWords[] = {{"ALLTIME", std::nullopt},
                                                 {"TODAY", Period::kToday},
                                                 {"WEEK", Period::kWeek},
                                                 {"MONTH", Period::kMonth}};

// The counters by the JSON's names.
constexpr Word<int> kCounterWords[] = {{"CALLS", 0},
                                       {"MESSAGES", 1},
                                       {"UPLOADS", 2},
                                       {"DOWNLOADS", 3},
                                       {"DOORS_OPENED", 4},
                                       {"CARRIER_DROPS", 5},
                                       {"SECURITY_VIOLATIONS", 6}};

constexpr Word<LastCallField> kLastWords[] = {
    {"NAME", LastCallField::kName},
    {"DATE", LastCallField::kDate},
    {"TIME", LastCallField::kTime},
    {"MESSAGES", LastCallField::kMessages},
    {"UPLOADS", LastCallField::kUploads},
    {"DOWNLOADS", LastCallField::kDownloads},
    {"DOORS_OPENED", LastCallField::kDoorsOpened},
    {"SECURITY_VIOLATIONS", LastCallField::kSecurityViolations},
    {"ENDED", LastCallField::kEnded}};

template <typename Value, std::size_t N>
bool Find(const Word<Value> (&words)[N], std::string_view text, Value* value) {
  for (const Word<Value>& word : words) {
    if (text == word.text) {
      *value = word.value;
      return true;
    }
  }
  return false;
}

// A number of one or more digits from `least` on; a width may be any size (a width past the
// screen makes the template bad, which the filling reports).
bool ParseNumber(std::string_view text, int least, int most, int* number) {
  if (text.empty() || text.size() > 3) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, *number);
  return error == std::errc{} && stop == end && *number >= least && *number <= most;
}

std::vector<std::string_view> Parts(std::string_view key) {
  std::vector<std::string_view> parts;
  for (std::size_t dot; (dot = key.find('.')) != std::string_view::npos;) {
    parts.push_back(key.substr(0, dot));
    key.remove_prefix(dot + 1);
  }
  parts.push_back(key);
  return parts;
}

// The lists a period ranks: the period bulletins' lists.
bool ListOfPeriods(int id) { return id < kCategoryCount || id == kBestUsers; }

bool ParseKey(const std::vector<std::string_view>& parts, TemplateCode* code) {
  const std::string_view first = parts[0];
  if (parts.size() == 1) {
    if (first == "BOARD") code->key = TemplateKey::kBoard;
    else if (first == "DATE") code->key = TemplateKey::kDate;
    else if (first == "TIME") code->key = TemplateKey::kTime;
    else return false;
    return true;
  }
  if (first == "SINCE") {
    code->key = TemplateKey::kSince;
    return parts.size() == 2 && Find(kPeriodWords, parts[1], &code->period);
  }
  if (first == "TOTAL") {
    code->key = TemplateKey::kTotal;
    return parts.size() == 3 && Find(kPeriodWords, parts[1], &code->period) &&
           Find(kCounterWords, parts[2], &code->category);
  }
  if (first == "LAST") {
    code->key = TemplateKey::kLast;
    return parts.size() == 3 && Find(kLastWords, parts[1], &code->field) &&
           ParseNumber(parts[2], 1, kMaxTemplatePlace, &code->place);
  }
  if (parts.size() != 4 || !Find(kListWords, first, &code->listId) ||
      !Find(kPeriodWords, parts[1], &code->period) ||
      (code->period && !ListOfPeriods(code->listId)) ||
      !ParseNumber(parts[3], 1, kMaxTemplatePlace, &code->place)) {
    return false;
  }
  if (parts[2] == "NAME") code->key = TemplateKey::kListName;
  else if (parts[2] == "VALUE") code->key = TemplateKey::kListValue;
  else return false;
  return true;
}

}  // namespace

std::optional<TemplateCode> ParseTemplateCode(std::string_view text) {
  TemplateCode code;
  std::string key = UpperCaseAscii(text);
  if (const std::size_t colon = key.find(':'); colon != std::string::npos) {
    if (!ParseNumber(std::string_view(key).substr(colon + 1), 1, 999, &code.width)) return {};
    key.resize(colon);
  }
  if (!ParseKey(Parts(key), &code)) return {};
  return code;
}

}  // namespace zentary
