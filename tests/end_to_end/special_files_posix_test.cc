// The built programs where no ordinary file stands under the name of a file they read: a
// FIFO, a device, a directory or a symlink loop. Nothing waits, nothing runs forever; zentary
// takes each for a missing file, zentview refuses it. Every run goes through timeout(1), so
// that a program that waits fails the test instead of hanging it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/node_logs.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// 137: timeout(1) killed the program, which waited.
ProgramResult RunWithin(const std::string& program, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"-s", "KILL", "30", program});
  return RunProgram("/usr/bin/timeout", arguments);
}

// Puts a thing of the kind `kind` at `path`: "fifo", "device", "directory" or "loop".
void MakeSpecial(const std::string& kind, const std::string& path) {
  fs::remove_all(path);
  if (kind == "fifo") {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  } else if (kind == "device") {
    fs::create_symlink("/dev/zero", path);
  } else if (kind == "directory") {
    fs::create_directory(path);
  } else {
    fs::create_symlink(fs::path(path).filename(), path);
  }
}

TEST(SpecialFilesTest, ZentaryTakesWhatIsNoOrdinaryFileForAMissingOne) {
  ScratchDirectory dir;
  fs::create_directories("node1");
  fs::create_directories("node2");
  CallMaker calls(3);
  const std::string node1 = calls.Calls(4);
  const std::string node2 = calls.Calls(3);
  const char* const read[] = {"node1/ACTIVITY.LOG", "node2/ACTIVITY.LOG", "Zentary.NOD",
                              "Zentary.NSZ",        "Zentary.SIZ",        "Zentary.OPT"};
  for (const char* kind : {"fifo", "device", "directory", "loop"}) {
    // Where each of the files a run reads stands, one after the other.
    for (const char* name : read) {
      SCOPED_TRACE(std::string(kind) + " as " + name);
      for (const char* own : read) fs::remove_all(own);
      for (const char* own : {"Zentary.DAT", "Zentary.ERR"}) fs::remove_all(own);
      WriteFile("Zentary.OPT", NodeBoardOptionsFile());
      WriteFile("Zentary.NOD", "node2\\ACTIVITY.LOG\r\n");
      WriteFile("node1/ACTIVITY.LOG", node1);
      WriteFile("node2/ACTIVITY.LOG", node2);
      MakeSpecial(kind, name);
      ProgramResult run = RunWithin(ZENTARY_PROGRAM, {"--quiet"});
      EXPECT_NE(run.exitCode, 137) << "the run waited";
      const std::string what = name;
      if (what.starts_with("node")) {
        EXPECT_EQ(run.exitCode, 0) << run.out;
        EXPECT_NE(run.out.find(what.substr(0, 5) + "\\ACTIVITY.LOG not found!"), std::string::npos)
            << run.out;
      } else if (what == "Zentary.OPT") {
        // The defaults: the log is looked for in the current directory.
        EXPECT_EQ(run.exitCode, 0) << run.out;
        EXPECT_NE(run.out.find("ACTIVITY.LOG not found!"), std::string::npos) << run.out;
      } else if (what == "Zentary.NOD") {
        // No list: a board of one node.
        EXPECT_EQ(run.exitCode, 0) << run.out;
        EXPECT_EQ(run.out.find("node2"), std::string::npos) << run.out;
      } else {
        // A marker that is no file reads as none; the run then ends at its replacement, which
        // is in the way, or goes through.
        EXPECT_TRUE(run.out.find("Zentary finished.") != std::string::npos ||
                    run.out.find("Runtime error") != std::string::npos)
            << run.out;
      }
    }
  }
}

TEST(SpecialFilesTest, ZentviewRefusesWhatIsNoOrdinaryFile) {
  ScratchDirectory dir;
  ASSERT_EQ(::mkfifo("ZentyCAL.SCR", 0600), 0);
  for (const char* name : {"ZentyCAL.SCR", "/dev/zero"}) {
    SCOPED_TRACE(name);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{name}, std::vector<std::string>{"--html", name}}) {
      ProgramResult view = RunWithin(ZENTVIEW_PROGRAM, arguments);
      EXPECT_EQ(view.exitCode, 1);
      EXPECT_EQ(view.err, std::string("zentview: ") + name + ": not an ordinary file\n");
      EXPECT_EQ(view.out, "");
    }
  }
  // A directory is what it always was: the run-time error of a file that may not be read.
  fs::create_directory("ZentyMES.SCR");
  ProgramResult directory = RunWithin(ZENTVIEW_PROGRAM, {"ZentyMES.SCR"});
  EXPECT_EQ(directory.exitCode, 5);
  EXPECT_EQ(directory.out, "Runtime error 5: access denied: ZentyMES.SCR\n");
}

}  // namespace
}  // namespace zentary::testing
