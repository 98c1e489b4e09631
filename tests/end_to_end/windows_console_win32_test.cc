// The programs on Windows as its console programs behave: "/?" asks for help, and console text
// that goes into a file or a pipe is in the machine's OEM code page with CR LF line ends, so
// that `type` in a console shows the callers' names right.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// The OEM code page's bytes of a wide text.
std::string OemBytes(const std::wstring& text) {
  const int size = static_cast<int>(text.size());
  const int n = ::WideCharToMultiByte(CP_OEMCP, 0, text.data(), size, nullptr, 0, "?", nullptr);
  std::string bytes(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_OEMCP, 0, text.data(), size, bytes.data(), n, "?", nullptr);
  return bytes;
}

// True when every line feed of `bytes` ends a CR LF.
bool EveryLineEndIsCrLf(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

TEST(WindowsConsoleTest, SlashQuestionMarkIsHelpForEveryProgram) {
  ScratchDirectory dir;
  for (const char* program : {ZENTARY_PROGRAM, ZENTINST_PROGRAM, ZENTCVT20_PROGRAM,
                              ZENTCVT23_PROGRAM, ZENTVIEW_PROGRAM}) {
    SCOPED_TRACE(program);
    const ProgramResult help = RunProgram(program, {"--help"});
    const ProgramResult asked = RunProgram(program, {"/?"});
    EXPECT_EQ(asked.exitCode, 0) << asked.err;
    EXPECT_EQ(asked.bytes, help.bytes);
    EXPECT_NE(help.out.find("Usage: "), std::string::npos);
    EXPECT_TRUE(EveryLineEndIsCrLf(asked.bytes));
  }
  // Another switch in the DOS form is still an argument the program does not take; its line
  // goes to standard error, with CR LF there too.
  const ProgramResult refused = RunProgram(ZENTARY_PROGRAM, {"/h"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(refused.err.ends_with("\r\n")) << refused.err;
  EXPECT_TRUE(EveryLineEndIsCrLf(refused.err)) << refused.err;
  EXPECT_EQ(ListDirectory(), "");
}

TEST(WindowsConsoleTest, RedirectedOutputIsInTheOemCodePageWithCrLf) {
  ScratchDirectory dir;
  for (const char* name : {"ACTIVITY.LOG", "USERFILE.DAT"}) {
    fs::copy_file(fs::path(ZENTARY_SOURCE_DIR) / "examples/sample-board" / name, name);
  }
  const ProgramResult run = RunProgram(ZENTARY_PROGRAM);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(EveryLineEndIsCrLf(run.bytes));
  EXPECT_NE(run.bytes.find("\r\nZentary finished."), std::string::npos);
  // The accented letters of the names are the OEM code page's bytes, not UTF-8.
  EXPECT_NE(run.bytes.find(OemBytes(L"J\u00D6RG SCH\u00C4FER")), std::string::npos);
  EXPECT_EQ(run.bytes.find("\xC3\x96"), std::string::npos);  // Ö in UTF-8
  const UINT oem = ::GetOEMCP();
  if (oem == 437 || oem == 850) {  // the code pages of English and Western European Windows
    EXPECT_NE(run.bytes.find(std::string("J\x99RG SCH\x8E") + "FER"), std::string::npos);
  }
  // Read back, the console's text is the one a terminal shows.
  EXPECT_NE(run.out.find("JÖRG SCHÄFER"), std::string::npos);

  // zentview's view of a list is console text too; its pages and its JSON stay UTF-8.
  const ProgramResult view = RunProgram(ZENTVIEW_PROGRAM, {"ZentyCAL.ASC"});
  ASSERT_EQ(view.exitCode, 0) << view.err;
  EXPECT_TRUE(EveryLineEndIsCrLf(view.bytes));
  EXPECT_NE(view.bytes.find(OemBytes(L"\u2554\u2550\u2550")), std::string::npos);  // ╔══
  EXPECT_EQ(view.bytes.find("\xE2\x95\x94"), std::string::npos);                   // ╔ in UTF-8
  EXPECT_NE(view.out.find("JÖRG SCHÄFER"), std::string::npos);
  for (const char* document : {"--html", "--json"}) {
    SCOPED_TRACE(document);
    const ProgramResult page = document == std::string("--html")
                                   ? RunProgram(ZENTVIEW_PROGRAM, {document, "ZentyCAL.SCR"})
                                   : RunProgram(ZENTVIEW_PROGRAM, {document});
    ASSERT_EQ(page.exitCode, 0) << page.err;
    EXPECT_EQ(page.bytes.find('\r'), std::string::npos);
    EXPECT_NE(page.bytes.find("J\xC3\x96RG SCH\xC3\x84"
                              "FER"),
              std::string::npos);
  }
}

// A name that a program joins for a message has the system's separator: a page of the site
// that cannot be written is named as Windows names it.
TEST(WindowsConsoleTest, NamesInMessagesHaveTheSystemsSeparator) {
  ScratchDirectory dir;
  for (const char* name : {"ACTIVITY.LOG", "USERFILE.DAT"}) {
    fs::copy_file(fs::path(ZENTARY_SOURCE_DIR) / "examples/sample-board" / name, name);
  }
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM).exitCode, 0);
  fs::create_directories("site/ZentyCAL.html");  // a folder where the first page goes
  const ProgramResult site = RunProgram(ZENTVIEW_PROGRAM, {"--site", "site"});
  EXPECT_NE(site.exitCode, 0);
  EXPECT_NE((site.out + site.err).find("site\\ZentyCAL.html"), std::string::npos)
      << site.out << site.err;
  EXPECT_EQ((site.out + site.err).find("site/"), std::string::npos) << site.out << site.err;
}

}  // namespace
}  // namespace zentary::testing
