// Caller names holding terminal control sequences, in the activity log and in the board's user
// file, never reach a caller's terminal through a list file, nor the operator's terminal
// through the console: every control character arrives as a blank. The same holds for the
// board's name in the options file.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <vector>

#include "shared/options.h"
#include "support/board_fixture.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// Names as they stand in the log ("[" ends a name there, so the 7-bit CSI comes from the
// board's user file below): cursor save and restore, the 8-bit CSI (0x9B), a title
// change ended by BEL, bells and backspaces, a terminal reset among SOH, DEL and NUL, and
// vertical tab and form feed.
const std::vector<std::string> kLoggedNames = {"Ann\0337\0338Berg",
                                               "Bob\2336nSmith",
                                               "Cy\x1b]0;PWNED\x07X",
                                               "Di\x07\x07\x08\x08Y",
                                               std::string("Ed\x01\x7f\0\033cZ", 8),
                                               "Flo\x0b\x0cRossi"};

std::string BoardUsers() {
  return BoardUserFile({{"Gus\x1b[2JNovak", 3},
                        {"Hal\r\nEvans", 5},
                        {"Ivy\2332JTanaka", 9},
                        {"Jo\032Berg\x1b[?1049h", 2},
                        {std::string("Kim\0\x1bPDcs", 9), 1}});
}

std::string Log() {
  std::string text;
  for (int round = 0; round < 3; ++round) {
    int number = 1;
    for (const std::string& name : kLoggedNames) {
      LoggedCall call;
      call.name = name;
      call.userNumber = number++;
      call.messages = round;
      call.uploads = 1;
      call.downloads = round + 1;
      call.doors = 1;
      call.securityErrors = round == 2 ? 1 : 0;
      call.loggedOffNormally = round != 1;
      text += CallText(call);
    }
  }
  return text;
}

// The control characters of `bytes` other than the line ends (CR LF in list files, LF on the
// console), as a readable list; empty when there are none.
std::string ControlsIn(const std::string& bytes, bool consoleLineEnds) {
  std::string found;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    bool lineEnd = consoleLineEnds ? c == '\n'
                                   : (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ||
                                         (c == '\n' && i > 0 && bytes[i - 1] == '\r');
    if ((c < 32 || c == 127) && !lineEnd) {
      found += " code " + std::to_string(c) + " at " + std::to_string(i);
    }
  }
  return found;
}

TEST(ControlBytesTest, NoNameCarriesAControlSequenceIntoAListFileOrOntoTheConsole) {
  ScratchDirectory dir;
  OptionsRecord options = BoardOptions();
  options.Lists[kNewestUsers].Number = 10;
  options.Triples[0].Categories = {0, 7, 10};  // callers, newest users, all users side by side
  WriteFile("Zentary.OPT", FormatOptionsFile(options));
  fs::create_directories("board");
  fs::create_directories("lists");
  WriteFile("board/USERFILE.DAT", BoardUsers());
  WriteFile("board/ACTIVITY.LOG", Log());

  ProgramResult run = RunProgram(ZENTARY_PROGRAM);
  ASSERT_EQ(run.exitCode, 0) << run.out;

  // The console (UTF-8): no control character but the line ends, and no C1 control either
  // (the CP437 byte 0x9B is the cent sign there, U+00A2).
  EXPECT_EQ(ControlsIn(run.out, true), "") << run.out;
  EXPECT_EQ(run.out.find("\xc2\x9b"), std::string::npos);
  EXPECT_NE(run.out.find("Adding  ANN 7 8BERG"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Adding  CY ]0;PWNED X"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Adding  BOB\xc2\2426NSMITH"), std::string::npos) << run.out;

  // Plain list files: bytes of code page 437 and CR LF only. Colour files: besides, only the
  // writer's own colour and screen-clear sequences.
  const std::regex ownSequence("\x1b\\[[0-9;]*[mJ]");
  int plain = 0, colour = 0;
  std::string everything;
  for (const auto& entry : fs::directory_iterator("lists")) {
    const std::string name = entry.path().filename().string();
    const std::string bytes = ReadFile(entry.path().string());
    SCOPED_TRACE(name);
    if (name.ends_with(".ASC")) {
      ++plain;
      EXPECT_EQ(ControlsIn(bytes, false), "");
    } else {
      ++colour;
      EXPECT_EQ(ControlsIn(std::regex_replace(bytes, ownSequence, ""), false), "");
    }
    everything += bytes;
  }
  EXPECT_EQ(plain, 14);
  EXPECT_EQ(colour, 14);
  // The names are there, their control characters blanked, from the log and from the user file.
  for (const char* shown : {"ANN 7 8BERG", "CY ]0;PWNED X", "DI    Y", "ED    CZ", "FLO  ROSSI",
                            "Gus [2JNovak", "Hal  Evans", "Jo Berg [?1049h", "Kim  PDcs"}) {
    EXPECT_NE(everything.find(shown), std::string::npos) << shown;
  }
}

// A board name typed with a screen clear, a bell and a title change: every list title shows
// it blanked, and the options file keeps it as it was written.
TEST(ControlBytesTest, TheBoardNameReachesTheListsWithItsControlCharactersBlanked) {
  ScratchDirectory dir;
  OptionsRecord options = BoardOptions();
  options.BoardName = "MY BBS\x1b[2J\x07\x1b]0;OWNED\x07\x7f";
  const std::string file = FormatOptionsFile(options);
  WriteFile("Zentary.OPT", file);
  fs::create_directories("board");
  fs::create_directories("lists");
  WriteFile("board/USERFILE.DAT", BoardUsers());
  WriteFile("board/ACTIVITY.LOG", Log());

  ProgramResult run = RunProgram(ZENTARY_PROGRAM);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(ControlsIn(run.out, true), "") << run.out;
  const std::regex ownSequence("\x1b\\[[0-9;]*[mJ]");
  for (const char* list : {"ZentyCAL", "ZentyALL", "ZentyTR1"}) {
    for (const char* extension : {".ASC", ".SCR"}) {
      const std::string name = std::string(list) + extension;
      SCOPED_TRACE(name);
      const std::string bytes = ReadFile("lists/" + name);
      EXPECT_EQ(ControlsIn(std::regex_replace(bytes, ownSequence, ""), false), "");
      EXPECT_NE(bytes.find("MY BBS [2J  ]0;OWNED  "), std::string::npos);
    }
  }
  EXPECT_EQ(ReadFile("Zentary.OPT"), file);
}

}  // namespace
}  // namespace zentary::testing
