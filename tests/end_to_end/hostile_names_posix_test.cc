// The built zentary given names that would take a list file out of the board's folder or over
// one of its files, from Zentary.PER and from the options: every such list is reported and
// skipped, the board's files stay byte for byte, nothing appears outside the folder, and the
// next run goes on as before.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shared/options.h"
#include "support/board_user_records.h"
#include "support/call_text.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// A board in the folder "board" of the scratch directory, which is the current directory
// while the test runs, so that a name with ".." or the scratch directory's path would leave it.
class HostileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory("board");
    ASSERT_EQ(::chdir("board"), 0);
    options_.Version = kOptionsVersion;
    options_.BoardName = "SAMPLE BOARD";
    std::string users = BoardRecord("SYSOP'S RECORD", 0);
    for (const char* name : {"John Doe", "Mary Ann Smith"}) {
      users += BoardRecord(name, static_cast<std::uint16_t>(users.size() / 258 + 10), ' ');
    }
    WriteFile("USERFILE.DAT", users);
    WriteFile("NODE2.LOG", ShortCall("Mary Ann Smith", "2"));
    WriteFile("Zentary.NOD", "NODE2.LOG\r\n");
    WriteFile("ACTIVITY.LOG", ShortCall("John Doe") + ShortCall("Mary Ann Smith"));
    WriteFile("Zentary.OPT", FormatOptionsFile(options_));
    Compile();
  }
  void TearDown() override { ASSERT_EQ(::chdir(".."), 0); }

  ProgramResult Compile(std::vector<std::string> arguments = {"--quiet"}) {
    ProgramResult run = RunProgram(ZENTARY_PROGRAM, std::move(arguments));
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    return run;
  }
  // The bytes of every file of the board but those a run rewrites with new bytes each time.
  static std::map<std::string, std::string> BoardFiles() {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (name != "Zentary.ERR" && name != "Zentary.OPT" && name != "Zentary.PER") {
        files[name] = ReadFile(name);
      }
    }
    return files;
  }
  // Every file and folder of the scratch directory, as relative paths.
  static std::vector<std::string> Outside() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("..")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  ScratchDirectory dir_;
  OptionsRecord options_ = DefaultOptions();
};

bool NameIs(const std::string& name, const std::string& other) {
  return std::equal(name.begin(), name.end(), other.begin(), other.end(),
                    [](char a, char b) { return std::toupper(a) == std::toupper(b); });
}

// The same files with the same bytes, said by name (a list file's bytes are long to print).
void ExpectSameFiles(const std::map<std::string, std::string>& after,
                     const std::map<std::string, std::string>& before) {
  std::vector<std::string> namesAfter;
  std::vector<std::string> namesBefore;
  for (const auto& [name, bytes] : after) namesAfter.push_back(name);
  for (const auto& [name, bytes] : before) namesBefore.push_back(name);
  EXPECT_EQ(namesAfter, namesBefore);
  for (const auto& [name, bytes] : before) {
    EXPECT_TRUE(after.count(name) != 0 && after.at(name) == bytes) << name << " changed";
  }
}

TEST_F(HostileNamesTest, APeriodRequestWhoseNameLeavesTheBoardOrTakesAFileIsReportedAndSkipped) {
  const std::string absolute = fs::current_path().parent_path().string() + "/abs";
  const std::vector<std::string> lines = {
      std::string("Zentary.DAT\0 last 5", 19),
      std::string(42, 'x') + "Zentary.DAT last 5",
      std::string(42, 'x') + "Zentary.SIZ last 5",
      "../escape week callers 5",
      absolute + " last 5",
      "..\\..\\x last 5",
      "ZentyCAL week callers 5",
      "ZENTYMES month posters 5",
      "Twice week callers 5",
      "Twice last 5",
      "CON last 5",
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  WriteFile("Zentary.PER", text);
  const std::map<std::string, std::string> before = BoardFiles();
  const std::vector<std::string> outside = Outside();

  const ProgramResult run = Compile({"--lists"});
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k == 8) continue;  // the first of the two lines with one name is sound
    EXPECT_NE(run.out.find("Zentary.PER line " + std::to_string(k + 1) + ": "), std::string::npos)
        << lines[k] << '\n'
        << run.out;
  }
  std::map<std::string, std::string> after = BoardFiles();
  for (const char* bulletin : {"Twice.ASC", "Twice.SCR"}) {
    ASSERT_EQ(after.count(bulletin), 1u) << bulletin;
    EXPECT_NE(after[bulletin].find("THIS WEEK"), std::string::npos);
    after.erase(bulletin);
  }
  ExpectSameFiles(after, before);
  EXPECT_EQ(Outside(), outside);
  EXPECT_FALSE(fs::exists(absolute + ".ASC"));
  // The board goes on: a run with a new call counts it.
  WriteFile("ACTIVITY.LOG", ReadFile("ACTIVITY.LOG") + ShortCall("John Doe"));
  const ProgramResult next = Compile();
  EXPECT_EQ(next.out.find("Runtime error"), std::string::npos) << next.out;
  EXPECT_NE(ReadFile("Zentary.DAT"), before.at("Zentary.DAT"));
}

TEST_F(HostileNamesTest, AListOfTheOptionsOverAFileOfTheBoardIsReportedAndSkipped) {
  struct Case {
    const char* fileName;
    const char* colourExtension;
    std::string outputPath;
    const char* replaced;
    bool linked = false;  // the plain list file is a link to the file replaced
  };
  const std::vector<Case> cases = {
      {"Zentary", "DAT", "", "Zentary.DAT"},
      {"Zentary", "SIZ", "", "Zentary.SIZ"},
      {"ACTIVITY", "LOG", "", "ACTIVITY.LOG"},
      {"node2", "log", "", "NODE2.LOG"},
      {"USERFILE", "DAT", ".\\", "USERFILE.DAT"},
      {"Zentary", "SIZ", "..\\board\\", "Zentary.SIZ"},  // the board's folder by another way
      {"USERFILE", "DAT", fs::current_path().string() + "/", "USERFILE.DAT"},  // by identity
      {"Linked", "SCR", "", "Zentary.DAT", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outputPath + c.fileName + "." + c.colourExtension);
    OptionsRecord options = options_;
    options.Lists[kCallers].FileName = c.fileName;
    options.AnsiExtension = c.colourExtension;
    options.OutputPath = c.outputPath;
    WriteFile("Zentary.OPT", FormatOptionsFile(options));
    if (c.linked) fs::create_symlink(c.replaced, std::string(c.fileName) + ".ASC");
    const std::map<std::string, std::string> before = BoardFiles();
    const std::vector<std::string> outside = Outside();

    const ProgramResult run = Compile({"--lists"});
    // A line names the list and the file it would replace (the console cuts it to 80).
    bool said = false;
    for (std::size_t at = run.out.find("would replace "); at != std::string::npos;
         at = run.out.find("would replace ", at + 1)) {
      const std::string named = run.out.substr(at + 14, run.out.find('\n', at) - at - 14);
      said = said || (std::string(c.replaced) + ": not written.").starts_with(named);
    }
    EXPECT_TRUE(said) << run.out;
    // The other lists are written anew (ZentyXXX, and the files of the hostile name that are
    // no file of the board); every other file stays.
    const std::set<std::string> lists = {std::string(c.fileName) + ".ASC",
                                         std::string(c.fileName) + "." + c.colourExtension};
    auto boardOnly = [&](std::map<std::string, std::string> files) {
      std::erase_if(files, [&](const auto& file) {
        return file.first.starts_with("Zenty") ||
               (lists.count(file.first) != 0 && !NameIs(file.first, c.replaced) &&
                !(c.linked && file.first.ends_with(".ASC")));
      });
      return files;
    };
    ExpectSameFiles(boardOnly(BoardFiles()), boardOnly(before));
    EXPECT_EQ(Outside(), outside);
    const ProgramResult next = Compile();
    EXPECT_EQ(next.out.find("Runtime error"), std::string::npos) << next.out;
  }
}

}  // namespace
}  // namespace zentary::testing
