// The compile of a log read in parts, on the calling thread or on several, and tallied per
// caller with the table put in order at the end, against the plain one-by-one compile.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <tuple>

#include "compiler/tally.h"
#include "support/one_by_one_tally.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WriteFile;

// What one compile leaves behind, flattened to plain values so that two compiles can be compared
// field by field.
struct Outcome {
  std::string table;  // every field of every user, in order
  std::string console;
  std::string errorLog;
  bool changed = false;
  int alarms = 0;
};

// Slots count from 1. Each user becomes one line, so a user in the wrong place shows up as a
// difference just as a wrong counter does.
void Describe(const UserTable& users, std::string& out) {
  for (int slot = 1; slot <= users.UserCount(); ++slot) {
    const UserStatRecord& u = users[slot];
    out += u.Name + ' ' + std::to_string(u.UserNumber) + ' ' + std::to_string(u.Calls) + ' ' +
           std::to_string(u.Messages) + ' ' + std::to_string(u.Uploads) + ' ' +
           std::to_string(u.Downloads) + ' ' + std::to_string(u.DoorsOpened) + ' ' +
           std::to_string(u.CarrierDrops) + ' ' + std::to_string(u.SecurityViolations) + ' ' +
           (u.Include ? "in" : "out") + '\n';
  }
}

// A table ordered by calls, with ties, duplicate names, counters at or near their limit and,
// sometimes, no room left.
UserTable RandomTable(std::mt19937& random) {
  UserTable users;
  // One table in three holds between kUserCapacity - 3 and kUserCapacity users, so at most three
  // new callers fit; the others hold 0 to 39.
  const int count = random() % 3 == 0 ? kUserCapacity - static_cast<int>(random() % 4)
                                      : static_cast<int>(random() % 40);
  std::vector<std::uint16_t> calls;
  for (int k = 0; k < count; ++k) {
    const unsigned pick = random() % 10;
    // 65535 is the most 16 bits hold and 65534 is one call short of it; the remaining picks, 0 to
    // 5, make ties common.
    calls.push_back(pick == 0   ? 65535
                    : pick == 1 ? 65534
                                : static_cast<std::uint16_t>(random() % 6));
  }
  // Sorting through reverse iterators puts the largest first. It is done before the users are
  // made, so slot order is already descending by calls.
  std::sort(calls.rbegin(), calls.rend());
  for (int k = 0; k < count; ++k) {
    UserStatRecord user;
    std::string name = "CALLER " + std::to_string(random() % 60);
    if (random() % 8 == 0) name = "J\x9ARGEN " + std::to_string(random() % 3);  // national
    // The longest name made here has 9 characters, so the subtraction from 20 cannot wrap around.
    user.Name = name + std::string(20 - name.size(), ' ');
    user.Calls = calls[static_cast<std::size_t>(k)];
    user.Messages = random() % 8 == 0 ? 65535 : static_cast<std::uint16_t>(random() % 9);
    // From 65534 a first carrier drop reaches the limit and a second one would pass it.
    user.CarrierDrops = random() % 8 == 0 ? 65534 : 0;
    user.Include = random() % 5 != 0;
    users.Append(user);
  }
  return users;
}

// Each turn writes one record: a separator, a log-on line, mostly a caller number, some activities
// and a closing line. Some turns stop early and leave a shorter record.
std::string RandomLog(std::mt19937& random) {
  static const char* const kActivities[] = {
      " 08:01 LINE MESSAGE #1 to ALL",   " 08:01 Downloaded TETRIS.ARC",
      " 08:01 UPLOADED X.ZIP",           " 08:02 * DOOR 6 opened",
      " 08:02 SECURITY: failure",        " 08:02 Read 30 messages",
      " 08:03 Logged off NORMALLY",      "",
      " 08:03 line message and uploaded"};
  static const char* const kEnds[] = {"\r\n", "\r", "\n"};
  std::string text;
  const int calls = static_cast<int>(random() % 120);
  // Eight line ends in ten are CR LF; the rest are a lone CR or a lone LF, so one log can mix all
  // three.
  auto end = [&] { return kEnds[random() % 10 < 8 ? 0 : 1 + random() % 2]; };
  for (int c = 0; c < calls; ++c) {
    text += std::string(random() % 4 == 0 ? 8 : 40, '-') + end();
    const unsigned kind = random() % 20;
    // The log draws on numbers 0 to 69 and the table on 0 to 59, so callers 60 to 69 are never in
    // the table beforehand.
    std::string name = "Caller " + std::to_string(random() % 70);
    if (kind == 0)
      name = "CALLER 1" + std::string(30, 'X') + std::to_string(random() % 3);  // 20 alike
    if (kind == 1) name = "Cal\x01ler " + std::to_string(random() % 3);
    if (kind == 3) name = "J\x81rgen " + std::to_string(random() % 3);  // upper-cases to 0x9A
    if (kind == 2) {
      text += " 08:00 Nightly event" + std::string(end());  // no call
      continue;
    }
    text += " 08:00 " + name + " [2] " + (random() % 5 == 0 ? "ON LOCALLY" : "2400 BAUD") + end();
    if (random() % 10 == 0) continue;  // a record of one line
    // The number runs up to 69999, so some values do not fit in 16 bits.
    text += " 08:00 Caller number   " + std::to_string(random() % 70000) + ".  Last on" + end();
    const int lines = random() % 40 == 0 ? 95 + static_cast<int>(random() % 20)
                                         : static_cast<int>(random() % 8);
    for (int j = 0; j < lines; ++j)
      text += std::string(kActivities[random() % std::size(kActivities)]) + end();
    // The word NORMALLY starts only after 100 or more other characters, and a closing line always
    // follows, so this line is not meant to decide how the call ended.
    if (random() % 30 == 0) text += std::string(100 + random() % 200, 'x') + " NORMALLY" + end();
    text += random() % 4 == 0 ? " 08:04 Carrier lost" : " 08:04 Logged off normally";
    text += end();
  }
  // An empty log has no position to draw, and a remainder by zero is undefined, so there the
  // Ctrl-Z goes in at 0 and becomes the whole text.
  if (random() % 5 == 0) text.insert(text.empty() ? 0 : random() % text.size(), 1, '\x1a');
  // Removing one byte leaves the last line without its end, or with only the CR of a CR LF.
  if (random() % 3 == 0 && !text.empty()) text.pop_back();
  return text;
}

// Runs one way of compiling on its own services and its own copy of the table, so no run sees what
// another changed.
Outcome Compile(const UserTable& table, bool quiet,
                const std::function<void(CompilerState&)>& compile) {
  TestServices t;
  ZentaryFlags flags;
  flags.Quiet = quiet;
  CompilerState state(t.services, flags);
  state.users = table;
  state.NewUserTemplate.Include = true;
  // The rounds share one directory. A file left by an earlier compile would otherwise be read
  // below as this one's messages.
  std::remove("Zentary.ERR");
  compile(state);
  Outcome outcome;
  Describe(state.users, outcome.table);
  outcome.console = t.console.text();
  outcome.errorLog = testing::FileExists("Zentary.ERR") ? ReadFile("Zentary.ERR") : "";
  outcome.changed = state.ChangedFlag;
  outcome.alarms = t.alarm.tones();
  return outcome;
}

// These checks do not stop at the first mismatch, so a failing run shows every field that differs;
// the caller then ends the test.
void ExpectSame(const Outcome& seen, const Outcome& expected, const std::string& where) {
  EXPECT_EQ(seen.table, expected.table) << where;
  EXPECT_EQ(seen.console, expected.console) << where;
  EXPECT_EQ(seen.errorLog, expected.errorLog) << where;
  EXPECT_EQ(seen.changed, expected.changed) << where;
  EXPECT_EQ(seen.alarms, expected.alarms) << where;
}

// The same table in the same order, the same console lines, messages and counters at their
// limit, however the log is cut into parts and shared out among threads.
TEST(CompileInPartsTest, GivesWhatTheOneByOneCompileGives) {
  ScratchDirectory dir;
  // The fixed seed brings the same rounds back on the next run, so a round named in a failure can
  // be found again.
  std::mt19937 random(23);
  for (int round = 0; round < 150; ++round) {
    const UserTable table = RandomTable(random);
    const std::string text = RandomLog(random);
    // Two rounds in three start at 0. The others start at any byte before the end, which may be
    // inside a line or between a CR and its LF.
    const std::uint64_t offset = text.empty() || random() % 3 ? 0 : random() % text.size();
    const bool quiet = random() % 5 == 0;
    WriteFile("ACTIVITY.LOG", text);
    const Outcome expected = Compile(table, quiet, [&](CompilerState& state) {
      testing::OneByOneTally(state).CompileText(std::string_view(text).substr(offset));
    });
    // With 0 readers no threads are handed over and the calling thread does the reading; 1 to 3
    // share the log among host threads.
    for (unsigned readers = 0; readers <= 3; ++readers) {
      LogReadingOptions options;
      options.partSize = 1 + random() % 600;
      // A stretch is never longer than its part: with a part of 10 bytes it is 10 or anything from
      // 1 to 10.
      options.stretchSize = random() % 2 == 0 ? options.partSize : 1 + random() % options.partSize;
      if (readers > 0) options.threads = &HostThreads();
      options.readers = readers;
      const Outcome seen = Compile(table, quiet, [&](CompilerState& state) {
        InputFile log(HostFileSystem(), "ACTIVITY.LOG");
        TallyLogText(state, log, offset, options);
      });
      ExpectSame(seen, expected,
                 "round " + std::to_string(round) + ", " + std::to_string(readers) +
                     " readers, parts of " + std::to_string(options.partSize) + " read " +
                     std::to_string(options.stretchSize) + " at a time");
      if (::testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace zentary
