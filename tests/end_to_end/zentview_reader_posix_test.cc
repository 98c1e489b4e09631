// zentview as scripts and web servers use it: standard output holds only what was asked for,
// the board's files are only read (also by a user who may do no more), and --site writes a
// site only from a board, into a directory it may make, cleaning up after a run that was
// killed and under the exact names its index links, never over a site of another board, and
// beside other runs on the same site.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOldOptionsWarning =
    "zentview: Zentary.OPT: Old option file format - 100\n"
    "zentview: Zentary.OPT: Need 230 or later.\n";

void CompileSampleBoard() {
  for (const char* name : {"ACTIVITY.LOG", "USERFILE.DAT"}) {
    fs::copy_file(fs::path(ZENTARY_SOURCE_DIR) / "examples/sample-board" / name, name);
  }
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM).exitCode, 0);
}

// Every entry of a directory tree by path, with the bytes of the files.
std::map<std::string, std::string> TreeOf(const std::string& directory) {
  std::map<std::string, std::string> tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
    tree[entry.path().string()] = entry.is_regular_file() ? ReadFile(entry.path().string()) : "/";
  }
  return tree;
}

ProgramResult RunView(std::vector<std::string> arguments, bool asNobody = false) {
  RunOptions options;
  options.arguments = std::move(arguments);
  options.asNobody = asNobody;
  return RunProgram(ZENTVIEW_PROGRAM, options);
}

TEST(ZentviewReaderTest, WarningsGoToStandardErrorAndNoFileOfTheBoardIsWritten) {
  ScratchDirectory dir;
  fs::create_directory("board");
  fs::current_path("board");
  CompileSampleBoard();
  // What the defaults give, before the options file is too old to read.
  const std::string json = RunView({"--json"}).bytes;
  ASSERT_TRUE(json.starts_with("{\n")) << json;
  WriteFile("Zentary.OPT", "100\r\n");
  WriteFile("Zentary.ERR", "12-20-26   03:00:00\r\nthe last unattended run's failure\r\n");
  fs::current_path("..");
  const std::map<std::string, std::string> board = TreeOf("board");

  // As the board's owner, and as a user who may only read the board: the same bytes.
  fs::permissions(".", fs::perms(0755));
  for (bool asNobody : {false, true}) {
    if (asNobody && !CanRunAsNobody()) GTEST_SKIP() << "needs root to run as another user";
    SCOPED_TRACE(asNobody ? "as user 65534" : "as the owner");
    const std::string site = asNobody ? "site-of-nobody" : "site";
    fs::create_directory(site);
    fs::permissions(site, fs::perms::all);
    fs::current_path("board");
    const ProgramResult printed = RunView({"--json"}, asNobody);
    EXPECT_EQ(printed.exitCode, 0);
    EXPECT_EQ(printed.bytes, json);
    EXPECT_EQ(printed.err, kOldOptionsWarning);
    const ProgramResult written = RunView({"--site", "../" + site}, asNobody);
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(written.err, kOldOptionsWarning);
    const ProgramResult shown = RunView({"ZentyCAL.ASC"}, asNobody);
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.err, "");
    fs::current_path("..");
    EXPECT_EQ(ReadFile(site + "/stats.json"), json);
    EXPECT_EQ(TreeOf("board"), board);
  }
}

TEST(ZentviewReaderTest, ASiteIsWrittenOnlyFromABoardAndIntoADirectoryItMayMake) {
  ScratchDirectory dir;
  fs::create_directories("empty");
  fs::create_directories("www/site");
  WriteFile("www/site/index.html", "the working site");
  const std::map<std::string, std::string> site = TreeOf("www");

  fs::current_path("empty");
  const ProgramResult refused = RunView({"--site", "../www/site"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "zentview: the current directory holds no board (neither Zentary.OPT nor "
            "Zentary.DAT); ../www/site is left as it was\n");
  EXPECT_EQ(ListDirectory(), "");
  fs::current_path("..");
  EXPECT_EQ(TreeOf("www"), site);

  // A board without its options file is a board: its data file is there.
  CompileSampleBoard();
  const ProgramResult made = RunView({"--site", "www/new"});
  EXPECT_EQ(made.exitCode, 0) << made.err;
  EXPECT_TRUE(FileExists("www/new/index.html"));
  EXPECT_TRUE(FileExists("www/new/ZentyCAL.html"));

  const ProgramResult noParent = RunView({"--site", "nowhere/site"});
  EXPECT_EQ(noParent.exitCode, 3);
  EXPECT_EQ(noParent.err, "Runtime error 3: path not found: nowhere/site\n");
  EXPECT_FALSE(fs::exists("nowhere"));
  WriteFile("afile", "");
  const ProgramResult aFile = RunView({"--site", "afile"});
  EXPECT_EQ(aFile.exitCode, 3);
  EXPECT_EQ(aFile.err, "Runtime error 3: not a directory: afile\n");
}

// A data file of `users` users, so large that writing its stats.json takes a while.
std::string LargeDataFile(int users) {
  std::string data;
  for (int n = 0; n < users; ++n) {
    std::string name = "USER " + std::to_string(n);
    std::string record(61, '\0');
    record[0] = static_cast<char>(name.size());
    record.replace(1, name.size(), name);
    for (std::size_t i = 1 + name.size(); i <= 20; ++i) record[i] = ' ';
    const std::uint16_t number = static_cast<std::uint16_t>(n + 1);
    record[21] = static_cast<char>(number & 0xFF);
    record[22] = static_cast<char>(number >> 8);
    record[23] = 1;  // one call
    record[37] = 1;  // included
    data += record;
  }
  return data;
}

TEST(ZentviewReaderTest, ASiteOfAnotherBoardDirectoryIsReplacedOnlyWhenAsked) {
  ScratchDirectory dir;
  fs::create_directories("board");
  fs::create_directories("elsewhere");
  fs::current_path("board");
  CompileSampleBoard();
  ASSERT_EQ(RunView({"--site", "../www"}).exitCode, 0);
  fs::current_path("..");
  const std::map<std::string, std::string> site = TreeOf("www");
  ASSERT_EQ(ReadFile("www/index.html").find("Callers</th><td>0<"), std::string::npos);
  fs::create_directory_symlink("board", "link");
  const std::string board = fs::canonical("board").string();
  const std::string elsewhere = fs::canonical("elsewhere").string();

  // The publish line without its cd: zentary makes an empty board in another directory, whose
  // site would say "Callers 0".
  fs::current_path("elsewhere");
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM).exitCode, 0);
  ASSERT_TRUE(FileExists("Zentary.DAT"));
  const ProgramResult refused = RunView({"--site", "../www"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "zentview: ../www was written from the board in " + board + ", not from " +
                             elsewhere + "; it is left as it was (--replace-site replaces it)\n");
  fs::current_path("..");
  EXPECT_EQ(TreeOf("www"), site);

  // The same board by any name writes its site.
  const std::string absoluteSite = fs::absolute("www").string();
  for (const char* same : {"board", "link"}) {
    fs::current_path(same);
    for (const std::string& site : {std::string("../www"), absoluteSite}) {
      const ProgramResult run = RunView({"--site", site});
      EXPECT_EQ(run.exitCode, 0) << same << " " << site << ": " << run.err;
    }
    fs::current_path("..");
  }

  // Asked to, the other board takes the site over, and it is then its own.
  fs::current_path("elsewhere");
  const ProgramResult replaced = RunView({"--site", "../www", "--replace-site"});
  EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
  EXPECT_NE(ReadFile("../www/index.html").find("Callers</th><td>0<"), std::string::npos);
  EXPECT_EQ(RunView({"--site", "../www"}).exitCode, 0);
  fs::current_path("../board");
  EXPECT_EQ(RunView({"--site", "../www"}).exitCode, 1);
  EXPECT_EQ(RunView({"--json", "--replace-site"}).exitCode, 2);
}

TEST(ZentviewReaderTest, TwoLoopsOfSiteRunsOnOneSiteAllEndWell) {
  ScratchDirectory dir;
  CompileSampleBoard();
  // What either run says goes to standard output, with its exit status when it failed.
  const std::string loop = std::string("for i in $(seq 150); do ") + ZENTVIEW_PROGRAM +
                           " --site site 2>&1 || echo \"exit $?\"; done";
  RunOptions options;
  options.arguments = {"-c", loop};
  StartedProgram first("/bin/sh", options);
  StartedProgram second("/bin/sh", options);
  const ProgramResult one = first.Wait();
  const ProgramResult two = second.Wait();
  EXPECT_EQ(one.exitCode, 0);
  EXPECT_EQ(two.exitCode, 0);
  EXPECT_EQ(one.out + two.out, "");
  EXPECT_EQ(ListDirectory("site").find(".tmp"), std::string::npos) << ListDirectory("site");
  EXPECT_TRUE(ReadFile("site/index.html").ends_with("</html>\n"));
}

TEST(ZentviewReaderTest, EveryBulletinOfZentaryPerGetsAPageLinkedFromTheIndex) {
  ScratchDirectory dir;
  WriteFile("Zentary.PER",
            "; the board's period bulletins\r\n"
            "ZentyWK week callers 5\r\n"
            "  ZentyLST last 10\r\n"
            "ZentyMON month posters 3\r\n"
            "ZentyTOT totals\r\n"
            "ZentyOWN template TOPFOUR.ANS\r\n"
            "../escape last 5\r\n"
            "zentywk today callers 5\r\n");
  fs::copy_file(fs::path(ZENTARY_SOURCE_DIR) / "examples/sample-board/TOPFOUR.ANS", "TOPFOUR.ANS");
  CompileSampleBoard();
  // A kind of bulletin that a later zentary writes, under its name as every bulletin is.
  WriteFile("ZentyTOT.SCR", "\x1b[2J\x1b[1;33mTHE BOARD'S TOTALS\r\n");
  WriteFile("ZentyTOT.ASC", "THE BOARD'S TOTALS\r\n");
  WriteFile("../escape.SCR", "not the board's");
  fs::remove("ZentyMON.SCR");  // as if not written yet
  const ProgramResult run = RunView({"--site", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "zentview: left out ZentyMON.SCR, not written yet\n");

  const std::string index = ReadFile("site/index.html");
  const std::size_t bulletins = index.find("<h2>The period bulletins</h2>\n<ul>\n");
  ASSERT_NE(bulletins, std::string::npos) << index;
  EXPECT_GT(bulletins, index.find("<h2>The lists</h2>"));
  const std::string links = index.substr(bulletins, index.find("</ul>", bulletins) - bulletins);
  EXPECT_NE(links.find("<li><a href=\"ZentyWK.html\">"), std::string::npos) << links;
  EXPECT_NE(links.find("<li><a href=\"ZentyLST.html\">"), std::string::npos) << links;
  EXPECT_NE(links.find("<li><a href=\"ZentyTOT.html\">"), std::string::npos) << links;
  EXPECT_NE(links.find("<li><a href=\"ZentyOWN.html\">"), std::string::npos) << links;
  EXPECT_LT(links.find("ZentyWK.html"), links.find("ZentyLST.html"));  // in the file's order
  EXPECT_EQ(links.find("escape"), std::string::npos);
  EXPECT_EQ(links.find("ZentyMON"), std::string::npos);
  for (const char* page : {"ZentyWK", "ZentyLST", "ZentyTOT", "ZentyOWN"}) {
    const std::string html = ReadFile(std::string("site/") + page + ".html");
    EXPECT_NE(html.find("<a href=\"index.html\">"), std::string::npos) << page;
  }
  EXPECT_FALSE(FileExists("site/escape.html"));
  EXPECT_FALSE(FileExists("site/zentywk_.html"));  // the same bulletin once
}

TEST(ZentviewReaderTest, PagesTakeTheExactNamesTheIndexLinks) {
  ScratchDirectory dir;
  CompileSampleBoard();
  fs::create_directory("site");
  for (const char* old : {"INDEX.HTML", "zentycal.HTML", "STATS.JSON", "Other.html", "a.txt"}) {
    WriteFile(std::string("site/") + old, "old");
  }
  const ProgramResult site = RunView({"--site", "site"});
  EXPECT_EQ(site.exitCode, 0) << site.err;
  EXPECT_FALSE(FileExists("site/INDEX.HTML"));
  EXPECT_FALSE(FileExists("site/zentycal.HTML"));
  EXPECT_FALSE(FileExists("site/STATS.JSON"));
  EXPECT_TRUE(ReadFile("site/index.html").starts_with("<!DOCTYPE html>"));
  EXPECT_TRUE(ReadFile("site/ZentyCAL.html").starts_with("<!DOCTYPE html>"));
  EXPECT_TRUE(ReadFile("site/stats.json").starts_with("{"));
  EXPECT_EQ(ReadFile("site/Other.html"), "old");  // no page of the site
  EXPECT_EQ(ReadFile("site/a.txt"), "old");
}

TEST(ZentviewReaderTest, TheTemporariesOfAKilledSiteRunAreRemovedByTheNext) {
  ScratchDirectory dir;
  WriteFile("Zentary.DAT", LargeDataFile(200000));
  fs::create_directory("site");
  bool killed = false;
  for (int attempt = 0; attempt < 5 && !killed; ++attempt) {
    RunOptions options;
    options.arguments = {"--site", "site"};
    {
      StartedProgram run(ZENTVIEW_PROGRAM, options);
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      bool seen = false;
      while (!seen && std::chrono::steady_clock::now() < until) {
        for (const fs::directory_entry& entry : fs::directory_iterator("site")) {
          if (entry.path().filename().string().starts_with(".stats.json.")) seen = true;
        }
      }
      // Leaving the scope kills the program with SIGKILL, while the temporary file stands.
    }
    killed = ListDirectory("site").find(".stats.json.") != std::string::npos;
  }
  ASSERT_TRUE(killed) << "no run was killed while it wrote stats.json";
  const ProgramResult next = RunView({"--site", "site"});
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(ListDirectory("site").find(".tmp"), std::string::npos) << ListDirectory("site");
  EXPECT_TRUE(FileExists("site/stats.json"));
}

}  // namespace
}  // namespace zentary::testing
