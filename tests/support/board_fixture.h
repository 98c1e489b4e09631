#pragma once
// A small board for the fault tests: the board's user file, an options file and snapshots of
// a directory tree to compare the files before and after a run; its log text is written by
// support/call_text.h.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shared/options.h"
#include "support/call_text.h"

namespace zentary::testing {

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
