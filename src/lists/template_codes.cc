#include "lists/template_codes.h"

#include <charconv>
#include <string>
#include <vector>

#include "shared/catalogue.h"
#include "text/text.h"

namespace zentary {

namespace {

template <typename Value>
struct Word {
  const char* text;
  Value value;
};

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

// A list by its keyword, as Zentary.PER and the JSON give it; over a period only the lists
// that have period bulletins.
bool FindList(std::string_view text, const TemplatePeriod& period, int* id) {
  for (const ListRow& row : kListRows) {
    if (SameIgnoringCase(row.jsonKey, text) && (!period || row.periodKeyword != nullptr)) {
      *id = row.id;
      return true;
    }
  }
  return false;
}

// "ALLTIME" or a period's keyword.
bool FindPeriod(std::string_view text, TemplatePeriod* period) {
  if (text == "ALLTIME") {
    *period = std::nullopt;
    return true;
  }
  for (const PeriodRow& row : kPeriodRows) {
    if (SameIgnoringCase(row.keyword, text)) {
      *period = row.id;
      return true;
    }
  }
  return false;
}

// A counter by the JSON's name of it.
bool FindCounter(std::string_view text, int* category) {
  for (int k = 0; k < kCategoryCount; ++k) {
    if (SameIgnoringCase(kCategoryRows[k].jsonKey, text)) {
      *category = k;
      return true;
    }
  }
  return false;
}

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
    return parts.size() == 2 && FindPeriod(parts[1], &code->period);
  }
  if (first == "TOTAL") {
    code->key = TemplateKey::kTotal;
    return parts.size() == 3 && FindPeriod(parts[1], &code->period) &&
           FindCounter(parts[2], &code->category);
  }
  if (first == "LAST") {
    code->key = TemplateKey::kLast;
    return parts.size() == 3 && Find(kLastWords, parts[1], &code->field) &&
           ParseNumber(parts[2], 1, kMaxTemplatePlace, &code->place);
  }
  if (parts.size() != 4 || !FindPeriod(parts[1], &code->period) ||
      !FindList(first, code->period, &code->listId) ||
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
