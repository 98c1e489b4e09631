/*
 * Runs the converter from its first screen to its exit code with scripted answers in place of an
 * operator. Each test sets up an old installation in a scratch directory, lets the converter ask
 * its two questions, and compares the screen log and the files left behind. The last test goes
 * through Zentcvt20Main to check the order of closing the screen and reporting an error, and that
 * help opens no screen.
 */
#include "convert/convert20_run.h"

#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "support/old_files.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::kOptions15File;
using testing::ListDirectory;
using testing::ReadFile;
using testing::Release1Record;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WithLine;
using testing::WriteFile;

// Records what the converter shows and answers its questions from a script.
class ScriptedScreen : public ConverterScreen {
 public:
  explicit ScriptedScreen(std::deque<bool> answers) : answers_(std::move(answers)) {}
  void Clear() override { log += "[clear]\n"; }
  void WriteLine(std::string_view text) override { (log += text) += "\n"; }
  // The default is only logged; the answer comes from the script. The script needs one entry for
  // each question asked, since front() on an empty deque is undefined.
  bool AskYesNo(int row, int column, std::uint8_t attribute, std::string_view question,
                bool defaultAnswer) override {
    log += "[ask " + std::to_string(row) + "," + std::to_string(column) + " attr " +
           std::to_string(attribute) + (defaultAnswer ? " Y] " : " N] ") + std::string(question) +
           "\n";
    bool answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  void ShowNote(const std::vector<std::string>& lines) override {
    for (const std::string& line : lines) log += "[note] " + line + "\n";
  }
  std::string log;

 private:
  std::deque<bool> answers_;
};

// The part of the log that is the same for all answers. Both questions have N as default, and a
// note or the final clearing can only come after them.
const char kScreen[] =
    "[clear]\n"
    "ZentaryCVT 2.04\n"
    "One-shot converter of the Zentary bulletin list programs.\n"
    "\n"
    "Converts Zentary option file from version 1.5x to 2.0.\n"
    "Converts Zentary data file from version 1.x to 2.0.\n"
    "\n"
    "If you are using version 1.3 or 1.4x, then you need to either:\n"
    "\n"
    "  1 - make the conversions in the Zentary.OPT file in the \n"
    "      docmentation to 1.5 by hand\n"
    "\n"
    "  2 - delete the file ZENTARY.OPT and reinstall the program.\n"
    "\n"
    "\n"
    "If you are using version 1.3, 1.4x, or 1.5x you need to convert the data.\n"
    "\n"
    "The options file MUST be converted (by any of the methods) BEFORE\n"
    "the data is converted!\n"
    "[ask 22,1 attr 14 N] OK to convert options file ? \n"
    "[ask 24,1 attr 14 N] OK to convert data file?\n";

struct Installation {
  // Members are built in the order they are declared, so the directory is there before the
  // constructor body writes the files.
  ScratchDirectory dir;
  // These strings keep the old contents in memory, so that tests can tell whether a file on disk
  // has changed.
  std::string options = kOptions15File;
  std::string data = Release1Record("ANNIE", 17, 9) + Release1Record("BOBBY", 0, 8) +
                     Release1Record("CAROL", 5, 7);
  Installation() {
    WriteFile("Zentary.OPT", options);
    WriteFile("Zentary.DAT", data);
    WriteFile("ACTIVITY.LOG", std::string(523, 'x'));
  }
  // The include bytes of the users in Zentary.DAT.
  std::string Includes() {
    std::string file = ReadFile("Zentary.DAT"), includes;
    // The byte is read at offsets 37, 98 and 159 for the three users. An old record has 7 there
    // and a converted one 0 or 1, so "101" means that ANNIE and CAROL are included and BOBBY is
    // not.
    for (std::size_t i = 37; i < file.size(); i += 61) includes += char('0' + file[i]);
    return includes;
  }
};

TEST(Convert20RunTest, BothQuestionsAreAskedWhateverTheAnswers) {
  const struct {
    bool convertOptions, convertData;
    bool optionsChanged;
    std::string includes;  // of ANNIE (17), BOBBY (0) and CAROL (5), "777" when unchanged
    std::string marker;
    std::string note;  // shown when there was no activity log
  } cases[] = {
      {false, false, false, "777", "", ""},
      {true, false, true, "777", "", ""},
      // Without the options of this run no number is excluded but 0, and the log is looked
      // for in the current directory.
      {false, true, false, "101", "523\r\n", ""},
      // The 1.5x options exclude 17 and 4 and name C:\WC\ as the log's directory, which
      // holds no log: the operator is told that the next run counts the whole log.
      {true, true, true, "001", "0\r\n",
       "[note] ACTIVITY.LOG was not found in C:\\WC\\.\n"
       "[note] Zentary.SIZ holds 0: the next zentary run will count the whole log.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.convertOptions) + std::to_string(c.convertData));
    // Every case starts from a new installation, because a conversion changes the files that the
    // next case would read.
    Installation old;
    TestServices t;
    ScriptedScreen screen({c.convertOptions, c.convertData});
    RunConverter20(t.services, screen);
    EXPECT_EQ(screen.log, kScreen + c.note + "[clear]\n");
    EXPECT_EQ(ReadFile("Zentary.OPT") != old.options, c.optionsChanged);
    EXPECT_EQ(old.Includes(), c.includes);
    if (c.marker.empty()) {  // the board lock is taken only to convert
      EXPECT_EQ(ListDirectory(), c.convertOptions
                                     ? "ACTIVITY.LOG Zentary.DAT Zentary.LCK Zentary.OPT"
                                     : "ACTIVITY.LOG Zentary.DAT Zentary.OPT");
    } else {
      // The marker is the size of the activity log. The 523 bytes written by Installation give
      // "523"; in the last case that log is still present, but the converted options point
      // elsewhere, so the marker is 0.
      EXPECT_EQ(ReadFile("Zentary.SIZ"), c.marker);
    }
    // The whole dialogue goes through the screen; nothing may reach the console as well.
    EXPECT_EQ(t.console.text(), "");
  }
}

TEST(Convert20RunTest, BadOptionsEndTheRunBeforeTheDataQuestion) {
  Installation old;
  WriteFile("Zentary.OPT", WithLine(kOptions15File, 16, "ZentaTR2.ASC   15  1 12  8"));
  TestServices t;
  // Both answers are yes, so only the failing options can keep the data from being converted.
  ScriptedScreen screen({true, true});
  try {
    RunConverter20(t.services, screen);
    // Unlike FAIL, this does not leave the test, so the checks below run even when no error was
    // thrown.
    ADD_FAILURE() << "no run-time error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), 201);
  }
  EXPECT_EQ(screen.log.find("data file?"), std::string::npos);
  EXPECT_EQ(old.Includes(), "777");
}

TEST(Convert20RunTest, MainClosesTheScreenBeforeTheRunTimeErrorLine) {
  Installation old;
  // Three whole records and then five bytes that make no record.
  WriteFile("Zentary.DAT", old.data + "short");
  // The screen's end and the console's lines go to one log, in order.
  struct LogConsole : Console {
    std::string* log;
    void Write(std::string_view text) override { *log += text; }
    void ClearScreen() override {}
  };
  // The converter owns the screen and destroys it, so the destructor marks the moment of closing.
  // The events string has to outlive the screen.
  struct ClosingScreen : ScriptedScreen {
    std::string* events;
    explicit ClosingScreen(std::string* e) : ScriptedScreen({false, true}), events(e) {}
    ~ClosingScreen() override { *events += "[closed]\n"; }
  };
  std::string events;
  LogConsole console;
  // Set before the run, because Write goes through this pointer.
  console.log = &events;
  TestServices t({.console = &console});
  Services& services = t.services;
  const char* argv[] = {"zentcvt20"};
  int exitCode =
      Zentcvt20Main(services, 1, argv, [&] { return std::make_unique<ClosingScreen>(&events); });
  // The exit code is the number of the run-time error.
  EXPECT_EQ(exitCode, 100);
  EXPECT_EQ(events, "[closed]\nRuntime error 100: disk read error: Zentary.DAT\n");
  // The three good records in front must not be converted either: the file stays byte for byte as
  // it was, and no marker is written.
  EXPECT_EQ(ReadFile("Zentary.DAT"), old.data + "short");
  EXPECT_FALSE(testing::FileExists("Zentary.SIZ"));

  events.clear();
  const char* help[] = {"zentcvt20", "--help"};
  bool opened = false;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(Zentcvt20Main(services, 2, help,
                          [&] {
                            // Only the factory sets this flag, so it shows whether a screen was
                            // ever asked for. The help text itself is captured and dropped.
                            opened = true;
                            return std::make_unique<ClosingScreen>(&events);
                          }),
            0);
  ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(opened);  // --help needs no terminal
}

}  // namespace
}  // namespace zentary
