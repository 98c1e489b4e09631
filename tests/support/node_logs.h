#pragma once
// Calls for the activity logs of a board's nodes, and the records of the totals they give, for
// the tests of boards with several logs.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zentary::testing {

// Calls as a board logs them, by callers of a small pool (so that many calls meet the same
// callers across the logs), each caller with the same user number wherever it calls.
class CallMaker {
 public:
  explicit CallMaker(std::uint32_t seed) : random_(seed) {}
  // `count` whole calls, each starting with its separator line, CR LF ended.
  std::string Calls(int count);

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  std::mt19937 random_;
};

// The 61-byte records of a data file's bytes, sorted: the order of callers with equal calls
// depends on the order in which their calls were read, the records themselves do not.
std::vector<std::string> SortedRecords(const std::string& dataFile);

// The options file of a board whose own log is node1/ACTIVITY.LOG and whose lists are off.
std::string NodeBoardOptionsFile();

}  // namespace zentary::testing
