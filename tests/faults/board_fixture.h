#pragma once
// A small board for the fault tests: activity log text, the board's user file, an options
// file, and snapshots of a directory tree to compare the files before and after a run.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shared/options.h"

namespace zentary::testing {

struct LoggedCall {
  std::string name;  // as the board writes it, any case
  int userNumber = 0;
  int messages = 0;
  int uploads = 0;
  int downloads = 0;
  int doors = 0;
  int securityErrors = 0;
  bool loggedOffNormally = true;
};

// The lines of one call in the activity log, starting with its separator line, CR LF ended.
std::string CallText(const LoggedCall& call);

// A log of `calls` calls by callers drawn from `callers` names, reproducible from `seed`.
std::string GeneratedLog(std::uint32_t seed, int calls, int callers);

// The board's user file: record 0 and one 258-byte record per name, with its call count.
std::string BoardUserFile(const std::vector<std::pair<std::string, int>>& users);

// Options of a board whose log and user file are in "board\" and whose lists go to "lists\".
OptionsRecord BoardOptions();

// Every ordinary file under `root`, by path relative to it, with its content; directories are
// listed with a trailing "/" and empty content.
using Tree = std::map<std::string, std::string>;
Tree SnapshotTree(const std::string& root = ".");
// Makes the tree under `root` hold exactly `tree` (removing everything else).
void RestoreTree(const Tree& tree, const std::string& root = ".");
// The names of `tree` that differ from `other`, for messages.
std::string DescribeDifferences(const Tree& tree, const Tree& other);

}  // namespace zentary::testing
