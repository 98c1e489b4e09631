// The built programs where no ordinary file stands under the name of a file they read: a
// FIFO, a device, a directory or a symlink loop. Nothing waits, nothing runs forever; zentary
// takes each for a missing file (and refuses it as its lock file), zentview refuses it. Every run
// goes through timeout(1), so that a program that waits fails the test instead of hanging it.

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

// 137: timeout(1) killed the program, which waited. As user 65534 the program runs from a
// copy in programs/, which that user can reach wherever the build tree lies.
ProgramResult RunWithin(const std::string& program, std::vector<std::string> arguments,
                        bool asNobody = false) {
  std::string run = program;
  if (asNobody) {
    fs::create_directories("programs");
    fs::permissions("programs", fs::perms(0755));
    run = (fs::current_path() / "programs" / fs::path(program).filename()).string();
    fs::copy_file(program, run, fs::copy_options::overwrite_existing);
    fs::permissions(run, fs::perms(0755));
  }
  RunOptions options;
  options.arguments = {"-s", "KILL", "30", run};
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  options.asNobody = asNobody;
  return RunProgram("/usr/bin/timeout", options);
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

// A FIFO as the board's lock file is refused at once, writable (root) or one that root made
// and another user may only read, whose read-only open must not wait for a writer either.
TEST(SpecialFilesTest, ZentaryRefusesAFifoAsItsLockFileWithoutWaiting) {
  struct Case {
    const char* what;
    mode_t mode;
    bool asNobody;
  } cases[] = {
      {"writable, as root", 0600, false},
      {"read-only, as another user", 0444, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asNobody && !CanRunAsNobody()) continue;
    ScratchDirectory dir;
    fs::permissions(dir.path(), fs::perms(0777));
    CallMaker calls(3);
    WriteFile("ACTIVITY.LOG", calls.Calls(2));
    ASSERT_EQ(::mkfifo("Zentary.LCK", c.mode), 0);
    ASSERT_EQ(::chmod("Zentary.LCK", c.mode), 0);  // whatever the umask
    ProgramResult run = RunWithin(ZENTARY_PROGRAM, {"--quiet"}, c.asNobody);
    EXPECT_EQ(run.exitCode, 3) << run.out;
    EXPECT_EQ(run.out, "Runtime error 3: not an ordinary file: Zentary.LCK\n");
    EXPECT_FALSE(fs::exists("Zentary.DAT"));
  }
}

TEST(SpecialFilesTest, ZentviewRefusesWhatIsNoOrdinaryFile) {
  ScratchDirectory dir;
  MakeSpecial("fifo", "ZentyCAL.SCR");
  MakeSpecial("directory", "ZentyMES.SCR");
  MakeSpecial("loop", "ZentyTOP.SCR");
  for (const char* name : {"ZentyCAL.SCR", "/dev/zero", "ZentyMES.SCR", "ZentyTOP.SCR"}) {
    SCOPED_TRACE(name);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{name}, std::vector<std::string>{"--html", name}}) {
      ProgramResult view = RunWithin(ZENTVIEW_PROGRAM, arguments);
      EXPECT_EQ(view.exitCode, 1);
      EXPECT_EQ(view.err, std::string("zentview: ") + name + ": not an ordinary file\n");
      EXPECT_EQ(view.out, "");
    }
  }
  // Only a name where nothing stands is the run-time error of a file not found.
  ProgramResult missing = RunWithin(ZENTVIEW_PROGRAM, {"ZentyALL.SCR"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "Runtime error 2: file not found: ZentyALL.SCR\n");
  EXPECT_EQ(missing.out, "");
}

}  // namespace
}  // namespace zentary::testing
