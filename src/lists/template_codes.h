#pragma once
// The codes of a bulletin template: "@KEY@" or "@KEY:W@", the key in any case, filled with
// the board's name, the date and time, a period's first day, a place of a list, a last call
// or a total; W is the width the filled text takes.

#include <optional>
#include <string_view>

#include "shared/period_figures.h"

namespace zentary {

// The most places of a list, and the most last calls, that codes reach.
inline constexpr int kMaxTemplatePlace = 99;

enum class TemplateKey { kBoard, kDate, kTime, kSince, kListName, kListValue, kLast, kTotal };

// What LAST.FIELD.N gives of a call.
enum class LastCallField {
  kName,
  kDate,
  kTime,
  kMessages,
  kUploads,
  kDownloads,
  kDoorsOpened,
  kSecurityViolations,
  kEnded
};

// The period of a code: one of the periods, or all time (no value).
using TemplatePeriod = std::optional<Period>;

struct TemplateCode {
  TemplateKey key = TemplateKey::kBoard;
  TemplatePeriod period;  // SINCE, LIST and TOTAL
  int listId = 0;         // LIST
  int place = 0;          // LIST's place, LAST's call (1 the newest)
  LastCallField field = LastCallField::kName;
  int category = 0;  // TOTAL's counter
  int width = 0;     // 0: as long as the text is
};

// The code that the text between a code's two "@" stands for, or nothing for text that is no
// code ("LIST.WEEK.NAME.3:20" is one; "LIST.WEEK.NAME.0" and "BOARD:0" are none).
std::optional<TemplateCode> ParseTemplateCode(std::string_view text);

}  // namespace zentary
