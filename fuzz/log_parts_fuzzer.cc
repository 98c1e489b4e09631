// The activity log read in parts on several threads and tallied per caller must give what
// compiling it the plain way, line by line and one call after the other, gives: the same
// table in the same order, console and error log, and the same end of the text at a Ctrl-Z,
// wherever the parts are cut. The first two bytes choose the readers, the size of the parts,
// the offset and the quiet flag.

#include <string>
#include <string_view>

#include "compiler/tally.h"
#include "fuzz_scratch.h"
#include "platform/run_error.h"
#include "platform/threads.h"
#include "support/one_by_one_tally.h"

using namespace zentary;

namespace {

struct Outcome {
  std::string table;
  std::string console;
  bool changed = false;
};

template <typename Compile>
Outcome Run(bool quiet, Compile compile) {
  fuzz::FuzzServices fuzz;
  ZentaryFlags flags;
  flags.Quiet = quiet;
  CompilerState state(fuzz.services, flags);
  state.NewUserTemplate.Include = true;
  compile(state);
  Outcome outcome;
  for (int slot = 1; slot <= state.users.UserCount(); ++slot) {
    const UserStatRecord& u = state.users[slot];
    outcome.table += u.Name;
    for (std::uint16_t value : {u.UserNumber, u.Calls, u.Messages, u.Uploads, u.Downloads,
                                u.DoorsOpened, u.CarrierDrops, u.SecurityViolations}) {
      outcome.table += ' ' + std::to_string(value);
    }
    outcome.table += '\n';
  }
  outcome.console = fuzz.console.text();
  outcome.changed = state.ChangedFlag;
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  LogReadingOptions shared;
  shared.threads = &HostThreads();
  shared.readers = 1 + data[0] % 4;
  shared.partSize = 1 + data[1] % 128;
  shared.stretchSize = (data[1] & 0x80) != 0 ? 1 + shared.partSize / 3 : shared.partSize;
  const std::uint64_t offset = (data[0] >> 2) % 4;
  const bool quiet = (data[0] & 0x80) != 0;
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput("ACTIVITY.LOG", data + 2, size - 2);
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  try {
    const Outcome expected = Run(quiet, [&](CompilerState& state) {
      testing::OneByOneTally(state).CompileText(offset < text.size() ? text.substr(offset) : "");
    });
    const std::uint64_t start = offset <= text.size() ? offset : 0;
    std::uint64_t ctrlZ = kNoCtrlZ;
    const Outcome seen = Run(quiet, [&](CompilerState& state) {
      InputFile log(HostFileSystem(), "ACTIVITY.LOG");
      ctrlZ = TallyLogText(state, log, start, shared);
    });
    // The text ends at the first Ctrl-Z from the offset on, wherever the parts are cut.
    const std::size_t first = text.find('\x1a', start);
    fuzz::Require(ctrlZ == (first == std::string_view::npos ? kNoCtrlZ : first),
                  "another Ctrl-Z in parts");
    fuzz::Require(seen.table == expected.table, "another table in parts");
    fuzz::Require(seen.console == expected.console, "another console in parts");
    fuzz::Require(seen.changed == expected.changed, "another changed flag in parts");
  } catch (const RunError&) {
    fuzz::Require(false, "a readable log ended the compile");
  }
  return 0;
}
