// What the built programs do when their standard output takes no byte: a full device
// (/dev/full), a closed descriptor (`>&-`), a full disk. Every program ends with run-time
// error 101 on standard error, and zentary's board files are those of any run.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/small_disk.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLostOutput = "Runtime error 101: disk write error: standard output\n";

// The sample board compiled by zentary in `directory` (made here), with its output collected.
void CompileSampleBoardIn(const std::string& directory, const RunOptions& options = {}) {
  fs::create_directories(directory);
  for (const char* name : {"ACTIVITY.LOG", "USERFILE.DAT"}) {
    fs::copy_file(fs::path(ZENTARY_SOURCE_DIR) / "examples/sample-board" / name,
                  fs::path(directory) / name);
  }
  const fs::path previous = fs::current_path();
  fs::current_path(directory);
  ProgramResult run = RunProgram(ZENTARY_PROGRAM, options);
  fs::current_path(previous);
  if (options.outputFile.empty() && !options.outputClosed) {
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  } else {
    EXPECT_EQ(run.exitCode, 101) << run.err;
    EXPECT_EQ(run.err, kLostOutput);
  }
}

// Every file of a directory by name, with its bytes.
std::map<std::string, std::string> FilesOf(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    if (entry.is_regular_file()) {
      files[entry.path().filename().string()] = ReadFile(entry.path().string());
    }
  }
  // The history holds the moment of its run, which differs from board to board; its size
  // tells that it holds the same runs and calls.
  if (const auto history = files.find("Zentary.HIS"); history != files.end()) {
    history->second = std::to_string(history->second.size()) + " bytes";
  }
  return files;
}

TEST(StandardOutputTest, EveryProgramEndsWithError101WhenItsOutputIsLost) {
  ScratchDirectory dir;
  CompileSampleBoardIn(".");
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases = {
      {ZENTARY_PROGRAM, {"--help"}},        {ZENTARY_PROGRAM, {"--version"}},
      {ZENTINST_PROGRAM, {"--help"}},       {ZENTCVT20_PROGRAM, {"--help"}},
      {ZENTCVT23_PROGRAM, {"--version"}},   {ZENTVIEW_PROGRAM, {"--help"}},
      {ZENTVIEW_PROGRAM, {"--json"}},       {ZENTVIEW_PROGRAM, {"--html", "ZentyCAL.SCR"}},
      {ZENTVIEW_PROGRAM, {"ZentyCAL.ASC"}}, {ZENTVIEW_PROGRAM, {"--color=always", "ZentyTR1.SCR"}},
  };
  for (const Case& c : cases) {
    for (bool closed : {false, true}) {
      SCOPED_TRACE(std::string(c.program) + " " + c.arguments.front() +
                   (closed ? " >&-" : " >/dev/full"));
      RunOptions options;
      options.arguments = c.arguments;
      if (closed) {
        options.outputClosed = true;
      } else {
        options.outputFile = "/dev/full";
      }
      const ProgramResult run = RunProgram(c.program, options);
      EXPECT_EQ(run.exitCode, 101);
      EXPECT_EQ(run.err, kLostOutput);
    }
  }
  // A program that writes nothing to standard output has lost nothing: its own error stays.
  RunOptions missing;
  missing.arguments = {"NOTHERE.SCR"};
  missing.outputFile = "/dev/full";
  const ProgramResult run = RunProgram(ZENTVIEW_PROGRAM, missing);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "Runtime error 2: file not found: NOTHERE.SCR\n");
}

TEST(StandardOutputTest, ZentaryWhoseConsoleTextIsLostWritesTheBoardsFilesAsAnyRun) {
  ScratchDirectory dir;
  CompileSampleBoardIn("seen");
  RunOptions full;
  full.outputFile = "/dev/full";
  CompileSampleBoardIn("full", full);
  RunOptions closed;
  closed.outputClosed = true;
  CompileSampleBoardIn("closed", closed);
  const std::map<std::string, std::string> seen = FilesOf("seen");
  EXPECT_GT(seen.size(), 20u);
  EXPECT_TRUE(seen.count("Zentary.DAT") == 1 && seen.count("ZentyCAL.SCR") == 1);
  EXPECT_EQ(FilesOf("full"), seen);
  EXPECT_EQ(FilesOf("closed"), seen);
}

TEST(StandardOutputTest, AFullDiskUnderTheOutputIsError101) {
  ScratchDirectory dir;
  SmallDisk disk("disk", 4096);
  if (!disk.mounted()) GTEST_SKIP() << disk.failure();
  CompileSampleBoardIn("board");
  fs::current_path("board");
  RunOptions json;
  json.arguments = {"--json"};
  const std::string whole = RunProgram(ZENTVIEW_PROGRAM, json).bytes;
  ASSERT_GT(whole.size(), 4096u);
  json.outputFile = "../disk/stats.json";
  const ProgramResult run = RunProgram(ZENTVIEW_PROGRAM, json);
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_EQ(run.err, kLostOutput);
  EXPECT_LT(fs::file_size("../disk/stats.json"), whole.size());
  fs::remove("../disk/stats.json");
  fs::current_path("..");

  // zentary's console text into the full disk: its files are those of a run seen.
  RunOptions log;
  log.outputFile = fs::absolute("disk/zentary.out").string();
  WriteFile("disk/filler", std::string(4096 - 512, 'x'));
  CompileSampleBoardIn("logged", log);
  EXPECT_EQ(FilesOf("logged"), FilesOf("board"));
}

}  // namespace
}  // namespace zentary::testing
