#pragma once
// Everything one run of zentary works on, passed by reference to every step.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compiled_calls.h"
#include "lists/list_targets.h"
#include "platform/output_file.h"
#include "platform/services.h"
#include "shared/history.h"
#include "shared/options.h"
#include "shared/user_table.h"

namespace zentary {

// What zentary's command line asks for.
struct ZentaryFlags {
  // --quiet (-q): no console line for each compiled call; steps, warnings and errors stay.
  bool Quiet = false;
  // --lists: the list files are written also when no call was compiled.
  bool Lists = false;
};

struct CompilerState {
  explicit CompilerState(Services& s, const ZentaryFlags& f = {}) : services(s), flags(f) {}

  Services& services;
  ZentaryFlags flags;
  OptionsRecord options;
  UserTable users;
  // Set when a call was compiled into the table; list files are written only then.
  bool ChangedFlag = false;
  // The weight of each counted activity in a user's points, from the lists' Points options.
  std::array<std::int32_t, kCategoryCount> PointWeights{};
  // What a caller seen for the first time starts with.
  UserStatRecord NewUserTemplate;
  // The new resume marker, written and flushed but put in place only after the data file.
  std::unique_ptr<OutputFile> pendingMarker;
  // The same for the further logs' marker, on a board that lists further logs.
  std::unique_ptr<OutputFile> pendingFurtherMarker;
  // Each log read in this run, by what tells it from other files whatever it is named, with
  // the offset the reading reached.
  struct LogRead {
    FileIdentity identity;
    std::uint64_t offset = 0;
  };
  std::vector<LogRead> logsRead;
  // The further logs Zentary.NOD names (none on a one-node board).
  std::vector<std::string> furtherLogNames;
  // Where the list files go, once the first is begun (BeginListFile).
  std::unique_ptr<ListTargets> listTargets;
  // The newest calls counted, for the history.
  CompiledCalls compiledCalls;
  // Zentary.HIS, once a step of the run has read it.
  std::optional<History> history;
  // The new history, written and flushed but put in place only after the data file.
  std::unique_ptr<OutputFile> pendingHistory;
};

}  // namespace zentary
