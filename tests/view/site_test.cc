#include "view/site.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "compiler/report_files.h"
#include "platform/run_error.h"
#include "text/cp437.h"
#include "view_test_support.h"

namespace zentary::testing {
namespace {

// A board in board/ whose options write the lists into board/BULL/ (a directory relative to
// the board), with the usual three callers.
struct SiteTest : ::testing::Test {
  ListFixture f;
  // A reference into the fixture, so a change made here is what the list writers see. It must be
  // declared after f, since members are initialised in that order.
  OptionsRecord& options = f.options;
  void SetUp() override {
    std::filesystem::create_directories("board/BULL");
    std::filesystem::create_directories("site");
    options.BoardName = "MY BOARD";
    f.AddUser("JOHN DOE", {.calls = 412});
    f.AddUser("MARY ANN SMITH", {.calls = 388});
  }
  // Writes the lists as zentary does in board/ and the options file the site reads.
  void WriteBoard() {
    OptionsRecord stored = options;
    stored.OutputPath = "BULL\\";
    stored.Version = kOptionsVersion;
    WriteFile("board/Zentary.OPT", FormatOptionsFile(stored));
    options.OutputPath = "board\\BULL\\";
    WriteReportFilesOf(f);
    f.test.console.Reset();  // the lines of the list writers
  }
};

TEST_F(SiteTest, APageForEveryEnabledListAndAnIndexByTitle) {
  options.Lists[kPosters].Number = 0;
  options.Triples[2].Number = 0;
  WriteBoard();
  std::filesystem::remove("board/BULL/ZentyDOR.SCR");  // as if never written
  WriteSite(f.test.services, "site", "board/Zentary.OPT", true);

  // The pages, the data, and the site's own lock and record of the board directory.
  EXPECT_EQ(ListDirectory("site"),
            ".zentview-board .zentview.lock ZentyALL.html ZentyBOT.html ZentyCAL.html "
            "ZentyDNL.html ZentyDRP.html ZentyNEW.html "
            "ZentySEC.html ZentyTOP.html ZentyTR1.html ZentyTR2.html ZentyUPL.html index.html "
            "stats.json");
  EXPECT_EQ(f.test.console.errors(),
            "zentview: left out board/BULL\\ZentyDOR.SCR, not written yet\n");
  EXPECT_EQ(f.test.console.text(), "");
  // A colour page reads as the plain file.
  const std::string page = ReadFile("site/ZentyCAL.html");
  EXPECT_EQ(PreText(page), Cp437ToUtf8(WithLineFeeds(ReadFile("board/BULL/ZentyCAL.ASC"))));
  EXPECT_NE(page.find("class=\"f11 b1\""), std::string::npos);

  const std::string index = ReadFile("site/index.html");
  EXPECT_NE(index.find("<title>MY BOARD bulletins</title>"), std::string::npos);
  EXPECT_NE(index.find("<li><a href=\"ZentyCAL.html\">TOP 2 MY BOARD CALLERS</a></li>\n"
                       "<li><a href=\"ZentyUPL.html\">TOP 0 MY BOARD UPLOADERS</a></li>"),
            std::string::npos);
  EXPECT_NE(index.find("<a href=\"ZentyTR1.html\">MY BOARD Top 2 users list: TOP CALLERS, "
                       "TOP UPLOADERS, TOP DOWNLOADERS</a>"),
            std::string::npos);
  EXPECT_EQ(index.find("ZentyMES"), std::string::npos);
  EXPECT_EQ(index.find("ZentyDOR"), std::string::npos);
  EXPECT_EQ(index.find("ZentyTR3"), std::string::npos);
}

// How many times `part` stands in `text`.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search goes on one character after the last find, so overlapping places count too: "aa"
  // stands twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST_F(SiteTest, EveryPageLinksBackToTheIndexWhichLinksTheDataAndHasOneMainHeading) {
  for (const char* name : {"MY BOARD", ""}) {
    SCOPED_TRACE(name);
    options.BoardName = name;
    WriteBoard();
    WriteSite(f.test.services, "site", "board/Zentary.OPT", true);
    for (const char* page : {"site/ZentyCAL.html", "site/ZentyTR1.html", "site/ZentyALL.html"}) {
      EXPECT_NE(ReadFile(page).find("<nav><a href=\"index.html\">All bulletins</a></nav>\n<pre>"),
                std::string::npos)
          << page;
    }
    const std::string index = ReadFile("site/index.html");
    EXPECT_NE(index.find("<a href=\"stats.json\" type=\"application/json\">stats.json</a>"),
              std::string::npos);
    EXPECT_EQ(Occurrences(index, "<h1>"), 1u);
    // The main heading is the board's name, or "Bulletins" when the name is empty. Either way
    // there is one h1, and "Bulletins" is not repeated as an h2.
    EXPECT_EQ(Occurrences(index, "<h1>Bulletins</h1>"), std::string(name).empty() ? 1u : 0u);
    EXPECT_EQ(index.find("<h2>Bulletins</h2>"), std::string::npos) << index;
  }
}

TEST_F(SiteTest, NoPageTakesTheIndexsNameOrAnothersWhateverTheCase) {
  options.Lists[kCallers].FileName = "index";
  options.Lists[kPosters].FileName = "Index_";  // index_.html is the callers' page
  options.Lists[kUploaders].FileName = "shared";
  options.Lists[kDownloaders].FileName = "SHARED";  // the same list file
  for (int id = kDoorUsers; id < kListCount; ++id) options.Lists[id].Number = 0;
  for (TripleSettings& triple : options.Triples) triple.Number = 0;
  WriteBoard();
  WriteSite(f.test.services, "site", "board/Zentary.OPT", true);

  EXPECT_EQ(ListDirectory("site"),
            ".zentview-board .zentview.lock Index__.html index.html index_.html shared.html "
            "stats.json");
  const std::string index = ReadFile("site/index.html");
  EXPECT_NE(index.find("<h1>MY BOARD</h1>"), std::string::npos);
  EXPECT_NE(index.find("<li><a href=\"index_.html\">TOP 2 MY BOARD CALLERS</a></li>\n"
                       "<li><a href=\"Index__.html\">TOP 0 MY BOARD POSTERS</a></li>\n"
                       "<li><a href=\"shared.html\">"),
            std::string::npos)
      << index;
  EXPECT_EQ(index.find("shared.html", index.find("shared.html") + 1), std::string::npos);
  EXPECT_EQ(PreText(ReadFile("site/index_.html")),
            Cp437ToUtf8(WithLineFeeds(ReadFile("board/BULL/index.ASC"))));
}

TEST_F(SiteTest, PlainFilesWhenTheOptionsWriteNoColourFiles) {
  // An extension of blanks counts as none. The directory is given with a slash at its end here,
  // which WriteSite must accept as well.
  options.AnsiExtension = "   ";
  WriteBoard();
  WriteSite(f.test.services, "site/", "board/Zentary.OPT", true);
  EXPECT_EQ(PreText(ReadFile("site/ZentyCAL.html")),
            Cp437ToUtf8(WithLineFeeds(ReadFile("board/BULL/ZentyCAL.ASC"))));
  EXPECT_EQ(ReadFile("site/ZentyCAL.html").find("class="), std::string::npos);
}

TEST_F(SiteTest, ANamedOptionsFileMustExistAndAFailedPageLeavesTheOldOne) {
  // No board has been written yet, so the options file is missing. The inner handler checks the
  // code and throws again, because EXPECT_THROW has to see the exception itself.
  EXPECT_THROW(
      {
        try {
          WriteSite(f.test.services, "site", "board/Zentary.OPT", true);
        } catch (const RunError& error) {
          EXPECT_EQ(error.code(), kFileNotFound);
          throw;
        }
      },
      RunError);
  WriteBoard();
  WriteFile("site/index.html", "old");
  EXPECT_THROW(WriteSite(f.test.services, "no/such/dir", "board/Zentary.OPT", true), RunError);
  EXPECT_EQ(ReadFile("site/index.html"), "old");
}

}  // namespace
}  // namespace zentary::testing
