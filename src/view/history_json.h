#pragma once
// The board over time in stats.json: the "periods", "days" and "last_calls" members.

#include <string>

#include "view/board_history.h"

namespace zentary {

// The three members, each starting on a line of its own with two blanks and followed by a
// comma but the last, which ends with a line end.
std::string HistoryJsonMembers(const HistoryFigures& figures);

}  // namespace zentary
