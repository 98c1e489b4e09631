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
}

}  // namespace
}  // namespace zentary::testing
