// The board's activity log, compiled into the totals from the start and saved; the console
// must receive no control character from a caller's name.

#include "compiler/activity_log.h"
#include "compiler/compiler_state.h"
#include "fuzz_scratch.h"
#include "platform/run_error.h"
#include "shared/options.h"
#include "shared/user_table.h"
#include "support/pending_markers.h"

using namespace zentary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput("ACTIVITY.LOG", data, size);
  fuzz::FuzzServices fuzz;
  CompilerState state(fuzz.services);
  state.options = DefaultOptions();
  state.NewUserTemplate.Include = true;
  try {
    CompileActivityLog(state);
    SaveUserTable(fuzz.services, state.users, true, BoardLock());
    testing::CommitPendingMarkers(state);
  } catch (const RunError&) {
    fuzz::Require(false, "a readable log ended the run");
  }
  const UserTable& users = state.users;
  fuzz::Require(users.UserCount() <= kUserCapacity, "more users than the table holds");
  for (int slot = 1; slot <= users.UserCount(); ++slot) {
    fuzz::Require(users[slot].Name.size() == kUserNameLength, "a name not of 20 characters");
    fuzz::Require(users[slot].Calls >= 1, "a user without a call");
    if (slot > 1) fuzz::Require(users[slot - 1].Calls >= users[slot].Calls, "not sorted by calls");
  }
  fuzz::Require(state.ChangedFlag == (users.UserCount() > 0), "changed flag wrong");
  // The console holds no control character but the line ends and the alarm line.
  const std::string& text = fuzz.console.text();
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    bool alarmLine = c == 7 && (i == 0 || text[i - 1] == '\n') && i + 1 < text.size() &&
                     text[i + 1] == '\n';
    fuzz::Require(c == '\n' || alarmLine || (c >= 32 && c != 127), "control byte on the console");
  }
  return 0;
}
