#pragma once
// What a bulletin template is filled from: the board's name, the time, the periods, the lists
// as they rank, the last calls and the totals. BoardFigures takes them from the users, the
// history and the options, ranking each list once when a code first asks for it.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lists/ranking.h"
#include "lists/template_codes.h"
#include "shared/history.h"
#include "shared/period_figures.h"
#include "shared/user_table.h"

namespace zentary {

// One place of a list: the name as the table has it and the list's number beside it.
struct ListPlace {
  std::string name;
  std::int64_t value = 0;
};

class TemplateFigures {
 public:
  virtual ~TemplateFigures() = default;
  // The board's name as the options have it.
  virtual std::string BoardName() = 0;
  // The board's local time now.
  virtual DateTime Now() = 0;
  // The first day of the period now; all time's is the history's first day (none without).
  virtual std::optional<DateTime> FirstDay(TemplatePeriod period) = 0;
  // Place `place` of list `listId` over the period, ranked as the lists rank; none when the
  // list holds fewer.
  virtual std::optional<ListPlace> Place(TemplatePeriod period, int listId, int place) = 0;
  // The `n`th last call, 1 the newest; none when fewer were kept.
  virtual std::optional<LastCall> Last(int n) = 0;
  // The board's total of counter `category` over the period.
  virtual std::uint64_t Total(TemplatePeriod period, int category) = 0;
};

// Everything BoardFigures reads; all time ranks from `allTime` (with its newest users read),
// the periods from the history as of day `today`.
struct BoardFiguresSource {
  RankSource allTime;
  const History& history;
  std::string boardName;
  DateTime now;
  int today = 0;
};

class BoardFigures final : public TemplateFigures {
 public:
  explicit BoardFigures(BoardFiguresSource source);

  std::string BoardName() override { return source_.boardName; }
  DateTime Now() override { return source_.now; }
  std::optional<DateTime> FirstDay(TemplatePeriod period) override;
  std::optional<ListPlace> Place(TemplatePeriod period, int listId, int place) override;
  std::optional<LastCall> Last(int n) override;
  std::uint64_t Total(TemplatePeriod period, int category) override;

 private:
  static int Index(TemplatePeriod period) { return period ? static_cast<int>(*period) + 1 : 0; }
  const UserTable& TableOf(TemplatePeriod period);

  BoardFiguresSource source_;
  Participants participants_;
  std::map<int, UserTable> periodTables_;
  std::map<std::pair<int, int>, RankTable> ranked_;
  std::optional<std::vector<LastCall>> lastCalls_;
};

}  // namespace zentary
