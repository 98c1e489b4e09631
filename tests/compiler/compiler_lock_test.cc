// zentary takes the board lock before it reads a file and holds it to the end of the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/compiler_run.h"
#include "shared/options.h"
#include "support/fixed_environment.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_locks.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::FileExists;
using testing::FixedEnvironment;
using testing::ListDirectory;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::ScriptedFileLocks;
using testing::WriteFile;

const char* const kCall =
    "--------------------\r\n 14:02 ANN LEE [2] 2400 BAUD\r\n Logged off normally\r\n";

struct LockCase {
  const char* what;
  int takenAttempts;
  bool unsupported;
  int exitCode;
  const char* firstLine;  // of the console
  bool compiles;
};

TEST(CompilerLockTest, TheRunWaitsGivesUpOrGoesOnUnlocked) {
  const LockCase cases[] = {
      {"free", 0, false, 0, "", true},
      {"taken for a while", 3, false, 0, "Waiting for another Zentary program to finish...", true},
      {"taken throughout", -1, false, 75, "Waiting for another Zentary program to finish...",
       false},
      {"cannot lock", 0, true, 0,
       "Zentary.LCK cannot be locked on this file system; going on without the lock.", true},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    WriteFile("ACTIVITY.LOG", kCall);
    ScriptedFileLocks locks;
    locks.takenAttempts = c.takenAttempts;
    locks.unsupported = c.unsupported;
    FixedEnvironment environment;
    environment.variables["ZENTARY_LOCK_WAIT"] = c.takenAttempts > 0 ? "5" : "0";
    testing::TestServices t({.locks = &locks, .environment = &environment});
    const char* argv[] = {"zentary"};
    EXPECT_EQ(ZentaryMain(t.services, 1, argv), c.exitCode);

    const std::string& out = t.console.text();
    EXPECT_EQ(out.substr(0, out.find('\n')), c.firstLine) << out;
    if (c.compiles) {
      EXPECT_EQ(ReadFile("Zentary.SIZ"), std::to_string(std::string(kCall).size()) + "\r\n");
      EXPECT_EQ(out.find("Waiting", 1), std::string::npos) << "said once";
    } else {
      EXPECT_EQ(out,
                "Waiting for another Zentary program to finish...\n"
                "Gave up waiting for another Zentary program after 0 seconds; nothing was "
                "changed. Try again later.\n");
      EXPECT_EQ(ListDirectory(), "ACTIVITY.LOG");
    }
  }
}

// What a killed run left is removed by the next run that holds the lock, and nothing else:
// the temporaries of the data file, the markers and every list file (also of a list that
// is off), in the directories they are written to.
TEST(CompilerLockTest, ARunHoldingTheLockRemovesOnlyItsOwnLeftTemporaries) {
  const std::vector<std::string> removed = {
      ".Zentary.DAT.0123456789abcdef.tmp", ".zentary.siz.00000000000000ff.tmp",
      ".Zentary.NSZ.0123456789abcdef.tmp", "out/.ZentyCAL.ASC.fedcba9876543210.tmp",
      "out/.ZentyTR3.SCR.0000000000000001.tmp"};
  const std::vector<std::string> kept = {
      ".Zentary.ERR.0123456789abcdef.tmp",  // zentinst writes it without the lock
      ".Zentary.OPT.0123456789abcdef.tmp",  // so it does the options
      ".Zentary.DAT.0123456789ABCDEF.tmp",  // not a name the programs make
      ".Zentary.DAT.0123456789abcde.tmp",
      ".Zentary.DAT.0123456789abcdef.tm",
      "Zentary.DAT.0123456789abcdef.tmp",
      ".ZentyCAL.ASC.fedcba9876543210.tmp",
      "out/.Zentary.DAT.0123456789abcdef.tmp",
      "out/.notes.txt.0123456789abcdef.tmp",
      "out/ZentyCAL.ASC"};
  for (bool lockable : {true, false}) {
    SCOPED_TRACE(lockable ? "locked" : "cannot lock");
    ScratchDirectory dir;
    testing::TestServices t;
    OptionsRecord options = DefaultOptions();
    options.Version = kOptionsVersion;
    options.OutputPath = "out\\";
    options.Triples[2].Number = 0;
    SaveOptions(t.services, options);
    std::filesystem::create_directory("out");
    for (const std::string& name : removed) WriteFile(name, "left");
    // Where the file system ignores letter case (Windows) a name in other capitals is one of
    // those above, and no separate file.
    std::vector<std::string> keptHere;
    for (const std::string& name : kept) {
      if (!FileExists(name)) keptHere.push_back(name);
    }
    for (const std::string& name : keptHere) WriteFile(name, "left");
    ScriptedFileLocks locks;
    locks.unsupported = !lockable;
    testing::TestServices run({.locks = &locks});
    const char* argv[] = {"zentary"};
    EXPECT_EQ(ZentaryMain(run.services, 1, argv), 0) << run.console.text();
    for (const std::string& name : removed) EXPECT_EQ(FileExists(name), !lockable) << name;
    for (const std::string& name : keptHere) EXPECT_TRUE(FileExists(name)) << name;
  }
}

}  // namespace
}  // namespace zentary
