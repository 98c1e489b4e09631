// The built zentary compiling activity logs: the sample board, a growing, unchanged, shrunk
// or missing log, the run-time error reports of files that cannot be read or written, and
// that no call is lost or counted twice when a run fails.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/small_disk.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSourceDir = ZENTARY_SOURCE_DIR;
const std::string kSampleBoard = kSourceDir + "/examples/sample-board/";
const std::string kFixtures = kSourceDir + "/tests/fixtures/compile/";

// --- Files of a board --------------------------------------------------------------------

// One call as the board logs it: separator line, log-on line, user number line, an access
// line, the activities, and a closing line ("Logged off normally" or a lost carrier).
std::string Call(const std::string& name, int number, const std::vector<std::string>& activities,
                 bool normally = true) {
  std::string number_text = std::to_string(number);
  std::string text = "------------------------- Monday 03-04-91 -------------------------\r\n";
  text += " 14:02 " + name + " [1] 2400 BAUD\r\n";
  text +=
      " 14:02 User number is" + std::string(7 - number_text.size(), ' ') + number_text + ".\r\n";
  text += " 14:03 Access level 10, 60 minutes left today\r\n";
  for (const std::string& activity : activities) text += " 14:05 " + activity + "\r\n";
  text += normally ? " 14:30 Logged off normally\r\n" : " 14:30 Carrier lost\r\n";
  return text;
}

// The options file as zentary's configuration program writes it. `listsOn` false switches
// every list off, so that a run writes nothing but its own files.
std::string OptionsText(const std::string& logPath, bool listsOn, int version = 250,
                        const std::string& logName = "ACTIVITY.LOG") {
  const char* lists[] = {
      "ZentyCAL N 2    30      1", "ZentyMES N 2    30      3", "ZentyUPL N 2    30     20",
      "ZentyDNL N 2    30     -5", "ZentyDOR N 2    30      2", "ZentyDRP N 2    30     -2",
      "ZentySEC N 2    30     -4", "ZentyNEW N 2    30      0", "ZentyTOP N 2    30      0",
      "ZentyBOT N 2    30      0", "ZentyALL N 2  1500      0"};
  const char* triples[] = {"ZentyTR1  15  0  2  3", "ZentyTR2  15  1  4  8",
                           "ZentyTR3  15  5  6  9"};
  std::string text = std::to_string(version) + "\r\nSample BBS\r\n" + logPath +
                     "\r\n\r\n\r\nASC\r\nSCR\r\nN\r\n  1 11 12 15 10 14 13\r\n";
  for (std::string line : lists) {
    if (!listsOn) line.replace(12, 6, "     0");
    text += line + "\r\n";
  }
  for (std::string line : triples) {
    if (!listsOn) line.replace(8, 4, "   0");
    text += line + "\r\n";
  }
  if (version >= 250) text += logName + "\r\nUSERFILE.DAT\r\n";
  return text;
}

// A record of Zentary.DAT: the name blank-filled to 20, user number, the seven counts in the
// order calls, messages, uploads, downloads, doors, carrier drops, security violations,
// Include set, 23 reserved zero bytes.
std::string DataRecord(const std::string& name, std::uint16_t number,
                       const std::array<std::uint16_t, 7>& counts) {
  std::string record(61, '\0');
  record[0] = 20;
  record.replace(1, 20, (name + std::string(20, ' ')).substr(0, 20));
  auto put = [&](std::size_t offset, std::uint16_t value) {
    record[offset] = static_cast<char>(value & 0xFF);
    record[offset + 1] = static_cast<char>(value >> 8);
  };
  put(21, number);
  for (std::size_t k = 0; k < 7; ++k) put(23 + 2 * k, counts[k]);
  record[37] = 1;
  return record;
}

void AppendFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

std::string SizeMarker(std::size_t size) { return std::to_string(size) + "\r\n"; }

// Every entry of the current directory with its content (directories as "<name>/").
std::map<std::string, std::string> Snapshot() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(".")) {
    std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      files[name + "/"] = "";
    } else {
      files[name] = ReadFile(name);
    }
  }
  return files;
}

// Safe replacement writes temporary files beside their targets; none may stay behind.
void ExpectNoTemporaryFile() {
  for (const auto& entry : fs::directory_iterator(".")) {
    std::string name = entry.path().filename().string();
    EXPECT_NE(name[0], '.') << "left behind: " << name;
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << "left behind: " << name;
  }
}

void SetOldTime(const std::string& path) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
}
bool HasOldTime(const std::string& path) {
  return fs::last_write_time(path) < fs::file_time_type::clock::now() - std::chrono::hours(24);
}

// --- Console -----------------------------------------------------------------------------

// The console of a run: the banner (its notice line is free), the step lines, what the
// compile showed, and the closing lines. A run that compiled calls also shows "Writing
// report files." and then whatever the list writers show; that part is not checked here.
void ExpectConsole(const std::string& out, const std::string& compileLines, bool changed) {
  const std::string head = "\nZentary - version 2.5\n\n";
  ASSERT_EQ(out.substr(0, head.size()), head) << out;
  std::size_t noticeEnd = out.find('\n', head.size());
  ASSERT_NE(noticeEnd, std::string::npos);
  EXPECT_GT(noticeEnd, head.size()) << "the notice line is empty";
  std::string expected = out.substr(0, noticeEnd + 1) + "\nReading user file.\n" +
                         "Reading activity log and compiling.\n" + compileLines +
                         "Writing updated user file.\n";
  const std::string closing = "\nZentary finished.\n\n";
  if (changed) {
    expected += "Writing report files.\n";
    EXPECT_EQ(out.substr(0, expected.size()), expected);
    ASSERT_GE(out.size(), expected.size() + closing.size());
    EXPECT_EQ(out.substr(out.size() - closing.size()), closing);
  } else {
    EXPECT_EQ(out, expected + closing);
  }
}

// The lines the compile showed (between its step line and the next step line).
std::string CompileLines(const std::string& out) {
  const std::string from = "Reading activity log and compiling.\n";
  const std::string to = "Writing updated user file.\n";
  std::size_t begin = out.find(from);
  std::size_t end = out.find(to);
  if (begin == std::string::npos || end == std::string::npos) return "<missing step lines>";
  begin += from.size();
  return out.substr(begin, end - begin);
}

std::string LastLine(const std::string& out) {
  if (out.empty() || out.back() != '\n') return "<no line end>: " + out;
  std::string text = out.substr(0, out.size() - 1);
  std::size_t newline = text.rfind('\n');
  return newline == std::string::npos ? text : text.substr(newline + 1);
}

ProgramResult RunZentary(bool asNobody = false) {
  RunOptions options;
  options.asNobody = asNobody;
  return RunProgram(ZENTARY_PROGRAM, options);
}

// The data file of one successful run over `log` with `options` in a fresh directory.
std::string DataOfOneRun(const std::string& options, const std::string& log) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", options);
  WriteFile("ACTIVITY.LOG", log);
  ProgramResult run = RunZentary();
  EXPECT_EQ(run.exitCode, 0) << run.out;
  return ReadFile("Zentary.DAT");
}

// --- The sample board --------------------------------------------------------------------

struct Totals {
  std::uint16_t number = 0;
  std::array<std::uint16_t, 7> counts{};
  bool operator==(const Totals&) const = default;
};

// Zentary.DAT as name -> totals; checks the record layout and the order by calls.
std::map<std::string, Totals> DecodeData(const std::string& data) {
  std::map<std::string, Totals> users;
  EXPECT_EQ(data.size() % 61, 0u);
  int previousCalls = 65536;
  for (std::size_t at = 0; at + 61 <= data.size(); at += 61) {
    const unsigned char* r = reinterpret_cast<const unsigned char*>(data.data() + at);
    EXPECT_EQ(r[0], 20);
    Totals totals;
    totals.number = static_cast<std::uint16_t>(r[21] | r[22] << 8);
    for (int k = 0; k < 7; ++k) {
      totals.counts[k] = static_cast<std::uint16_t>(r[23 + 2 * k] | r[24 + 2 * k] << 8);
    }
    EXPECT_LE(totals.counts[0], previousCalls) << "not ordered by calls at record " << at / 61;
    previousCalls = totals.counts[0];
    EXPECT_EQ(r[37], 1);
    EXPECT_EQ(data.substr(at + 38, 23), std::string(23, '\0'));
    users[data.substr(at + 1, 20)] = totals;
  }
  return users;
}

// The expected totals that the generator wrote: name TAB number TAB seven counts.
std::map<std::string, Totals> ExpectedSampleTotals() {
  std::map<std::string, Totals> users;
  std::istringstream in(ReadFile(kFixtures + "sample-board-totals.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name, value;
    std::getline(fields, name, '\t');
    Totals totals;
    std::getline(fields, value, '\t');
    totals.number = static_cast<std::uint16_t>(std::stoi(value));
    for (auto& count : totals.counts) {
      std::getline(fields, value, '\t');
      count = static_cast<std::uint16_t>(std::stoi(value));
    }
    users[name] = totals;
  }
  return users;
}

std::string SampleLog() { return ReadFile(kSampleBoard + "ACTIVITY.LOG"); }

// Where the log is cut in two for a growing log: at the separator line after its middle.
std::size_t SplitPoint(const std::string& log) {
  return log.find("\r\n--------", log.size() / 2) + 2;
}

TEST(ZentaryCompileTest, SampleBoardWithoutOptionsDataOrMarkerGivesTheGeneratedTotals) {
  ScratchDirectory dir;
  WriteFile("ACTIVITY.LOG", SampleLog());
  WriteFile("USERFILE.DAT", ReadFile(kSampleBoard + "USERFILE.DAT"));
  ProgramResult run = RunZentary();
  EXPECT_EQ(run.exitCode, 0);
  ExpectConsole(run.out, ReadFile(kFixtures + "sample-board-console.txt"), true);
  EXPECT_EQ(DecodeData(ReadFile("Zentary.DAT")), ExpectedSampleTotals());
  EXPECT_EQ(ReadFile("Zentary.SIZ"), SizeMarker(SampleLog().size()));
  EXPECT_FALSE(FileExists("Zentary.ERR"));
  ExpectNoTemporaryFile();
}

TEST(ZentaryCompileTest, CommittedSampleBoardIsWhatTheGeneratorWrites) {
  if (!CanRunHostTools()) GTEST_SKIP() << "the generator is a tool of the host";
  ScratchDirectory dir;
  RunOptions options;
  options.arguments = {"python3",    kSampleBoard + "make_sample_board.py",
                       "--out-dir",  "board",
                       "--expected", "expected"};
  ProgramResult run = RunProgram("/usr/bin/env", options);
  if (run.exitCode == 127) GTEST_SKIP() << "no python3";
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(ReadFile("board/ACTIVITY.LOG") == SampleLog());
  EXPECT_TRUE(ReadFile("board/USERFILE.DAT") == ReadFile(kSampleBoard + "USERFILE.DAT"));
  EXPECT_TRUE(ReadFile("board/TOPFOUR.ANS") == ReadFile(kSampleBoard + "TOPFOUR.ANS"));
  for (const char* name : {"sample-board-totals.txt", "sample-board-console.txt"}) {
    EXPECT_TRUE(ReadFile(std::string("expected/") + name) == ReadFile(kFixtures + name)) << name;
  }
}

TEST(ZentaryCompileTest, GrowingLogCountsOnlyTheNewCallsAndEndsAsOneRunOverTheWholeLog) {
  const std::string log = SampleLog();
  const std::size_t cut = SplitPoint(log);
  const std::string wholeRun = ReadFile(kFixtures + "sample-board-console.txt");

  ScratchDirectory dir;
  WriteFile("USERFILE.DAT", ReadFile(kSampleBoard + "USERFILE.DAT"));
  WriteFile("ACTIVITY.LOG", log.substr(0, cut));
  ProgramResult first = RunZentary();
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(ReadFile("Zentary.SIZ"), SizeMarker(cut));

  AppendFile("ACTIVITY.LOG", log.substr(cut));
  ProgramResult second = RunZentary();
  EXPECT_EQ(second.exitCode, 0);
  // The two runs together show exactly the lines of one run over the whole log.
  std::string firstLines = CompileLines(first.out);
  ASSERT_EQ(wholeRun.substr(0, firstLines.size()), firstLines);
  ExpectConsole(second.out, wholeRun.substr(firstLines.size()), true);
  EXPECT_EQ(ReadFile("Zentary.SIZ"), SizeMarker(log.size()));
  EXPECT_EQ(DecodeData(ReadFile("Zentary.DAT")), ExpectedSampleTotals());
  EXPECT_TRUE(ReadFile("Zentary.DAT") == DataOfOneRun(OptionsText("", false), log));
}

TEST(ZentaryCompileTest, SecondRunWithoutNewTextRewritesOnlyTheDataFileAndTheMarker) {
  ScratchDirectory dir;
  WriteFile("USERFILE.DAT", ReadFile(kSampleBoard + "USERFILE.DAT"));
  WriteFile("ACTIVITY.LOG", SampleLog());
  ASSERT_EQ(RunZentary().exitCode, 0);
  auto before = Snapshot();
  for (const auto& [name, content] : before) SetOldTime(name);

  ProgramResult again = RunZentary();
  EXPECT_EQ(again.exitCode, 0);
  ExpectConsole(again.out, "", false);
  EXPECT_EQ(Snapshot(), before);
  for (const auto& [name, content] : before) {
    bool rewritten = name == "Zentary.DAT" || name == "Zentary.SIZ";
    EXPECT_EQ(HasOldTime(name), !rewritten) << name;
  }
}

TEST(ZentaryCompileTest, ShrunkLogIsReadAgainFromItsStart) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", OptionsText("", false));
  WriteFile("ACTIVITY.LOG", Call("JOHN DOE", 2, {"Downloaded PKZ110.EXE, Zmodem, 162,816 bytes"}) +
                                Call("MARY ANN PARKER", 3, {}) + Call("JOHN DOE", 2, {}));
  ASSERT_EQ(RunZentary().exitCode, 0);

  // The board started a new log: shorter than the offset kept in the marker.
  const std::string newLog = Call("mary ann parker", 3, {"Left line message #12 to ALL"}, false);
  WriteFile("ACTIVITY.LOG", newLog);
  ProgramResult run = RunZentary();
  EXPECT_EQ(run.exitCode, 0);
  ExpectConsole(run.out, "Updating MARY ANN PARKER     \n", true);
  EXPECT_EQ(ReadFile("Zentary.SIZ"), SizeMarker(newLog.size()));
  EXPECT_TRUE(ReadFile("Zentary.DAT") ==
              DataRecord("JOHN DOE", 2, {2, 0, 0, 1, 0, 0, 0}) +
                  DataRecord("MARY ANN PARKER", 3, {2, 1, 0, 0, 0, 1, 0}));
}

TEST(ZentaryCompileTest, MissingLogIsReportedAndLeavesTheMarkerAlone) {
  ScratchDirectory dir;
  fs::create_directory("board");
  WriteFile("Zentary.OPT", OptionsText("board", false));
  const std::string data = DataRecord("JOHN DOE", 2, {5, 1, 0, 0, 0, 0, 0});
  WriteFile("Zentary.DAT", data);
  WriteFile("Zentary.SIZ", "4711\r\n");
  SetOldTime("Zentary.SIZ");

  ProgramResult run = RunZentary();
  EXPECT_EQ(run.exitCode, 0);
  ExpectConsole(run.out, "\a\nboard\\ACTIVITY.LOG not found!\n\n", false);
  std::string errorLog = ReadFile("Zentary.ERR");
  EXPECT_TRUE(std::regex_match(errorLog, std::regex("[ 1][0-9]-[0-3][0-9]-[0-9][0-9]   "
                                                    "[ 12][0-9]:[0-5][0-9]:[0-5][0-9]\r\n"
                                                    "board\\\\ACTIVITY\\.LOG not found!\r\n")))
      << errorLog;
  EXPECT_EQ(ReadFile("Zentary.SIZ"), "4711\r\n");
  EXPECT_TRUE(HasOldTime("Zentary.SIZ"));
  EXPECT_TRUE(ReadFile("Zentary.DAT") == data);
  EXPECT_EQ(ListDirectory(), "Zentary.DAT Zentary.ERR Zentary.LCK Zentary.OPT Zentary.SIZ board");
}

TEST(ZentaryCompileTest, EmptyDirectoryUsesDefaultsAndWritesAnEmptyDataFile) {
  ScratchDirectory dir;
  ProgramResult run = RunZentary();
  EXPECT_EQ(run.exitCode, 0);
  // A first installation: no list file is there yet, so the (empty) lists are written.
  ExpectConsole(run.out, "\a\nACTIVITY.LOG not found!\n\n", true);
  EXPECT_EQ(ReadFile("Zentary.DAT"), "");
  EXPECT_NE(ReadFile("ZentyTOP.ASC").find("Produced by Zentary"), std::string::npos);
  EXPECT_EQ(ListDirectory().substr(0, 48), "Zentary.DAT Zentary.ERR Zentary.LCK ZentyALL.ASC");
}

// An options file of version 230 has no line for the log's name, and a version-250 file may
// hold an empty one: the log is then ACTIVITY.LOG in the log directory.
TEST(ZentaryCompileTest, EmptyActivityLogNameFallsBackToActivityLog) {
  for (int version : {230, 250}) {
    SCOPED_TRACE(version);
    ScratchDirectory dir;
    fs::create_directory("logs");
    WriteFile("Zentary.OPT", OptionsText("logs", false, version, ""));
    WriteFile("logs/ACTIVITY.LOG", Call("JOHN DOE", 2, {}));
    ProgramResult run = RunZentary();
    EXPECT_EQ(run.exitCode, 0);
    ExpectConsole(run.out, "Adding  JOHN DOE            \n", true);
    EXPECT_TRUE(ReadFile("Zentary.DAT") == DataRecord("JOHN DOE", 2, {1, 0, 0, 0, 0, 0, 0}));
  }
}

TEST(ZentaryCompileTest, CountersStopAt65535) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", OptionsText("", false));
  const std::array<std::uint16_t, 7> full = {65535, 65535, 65535, 65535, 65535, 65535, 65535};
  WriteFile("Zentary.DAT", DataRecord("OLD TIMER", 7, full) +
                               DataRecord("JOHN DOE", 2, {65535, 3, 0, 0, 0, 0, 0}));
  WriteFile("ACTIVITY.LOG",
            Call("OLD TIMER", 8,
                 {"Left line message #1 to ALL", "Uploaded A.ZIP, Zmodem, 2,000 bytes",
                  "Downloaded B.ZIP, Zmodem, 3,000 bytes", "* Door 1 opened: TradeWars 2002",
                  "Security violation: tried to read a private message"},
                 false) +
                Call("JOHN DOE", 2, {}) + Call("NEW CALLER", 9, {}));
  ProgramResult run = RunZentary();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(ReadFile("Zentary.DAT") == DataRecord("OLD TIMER", 8, full) +
                                             DataRecord("JOHN DOE", 2, {65535, 3, 0, 0, 0, 0, 0}) +
                                             DataRecord("NEW CALLER", 9, {1, 0, 0, 0, 0, 0, 0}));
}

TEST(ZentaryCompileTest, ControlCharactersInANameAreBlanksOnTheConsoleOnly) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", OptionsText("", false));
  // Bell, escape, tab and delete in the name; the board's own upper-casing turns "c" to "C".
  const std::string name = "BAD\aBOY\033c\tX\x7fZ";
  WriteFile("ACTIVITY.LOG", Call(name, 5, {}) + Call(name, 5, {}));
  ProgramResult run = RunZentary();
  EXPECT_EQ(run.exitCode, 0);
  ExpectConsole(run.out, "Adding  BAD BOY C X Z       \nUpdating BAD BOY C X Z       \n", true);
  EXPECT_TRUE(ReadFile("Zentary.DAT") ==
              DataRecord("BAD\aBOY\033C\tX\x7fZ", 5, {2, 0, 0, 0, 0, 0, 0}));
}

// --- Failures ----------------------------------------------------------------------------

// The board of the failure tests: a first run has compiled the first part of the log; the
// board has then added the second part, in which MARY ANN PARKER passes JOHN DOE and a new
// caller appears.
const std::string kFirstPart =
    Call("JOHN DOE", 2, {"Downloaded PKZ110.EXE, Zmodem, 162,816 bytes"}) +
    Call("MARY ANN PARKER", 3, {"Left line message #4712 to ALL in conference 0"}) +
    Call("JOHN DOE", 2, {}, false);
const std::string kSecondPart =
    Call("ANDREW PRICE", 49, {"Uploaded MYPROG10.ZIP, Zmodem, 98,304 bytes"}) +
    Call("MARY ANN PARKER", 3, {"* Door 1 opened: TradeWars 2002"}) +
    Call("MARY ANN PARKER", 3, {"Security violation: tried to read a private message"}, false);

struct FailureCase {
  const char* name;
  bool asNobody;     // run as user 65534, for whom a file of mode 0444 is read-only
  bool onSmallDisk;  // run on a tmpfs of 64 KiB
  std::function<void()> cause;
  std::function<void()> remove;
  int code;
  std::string lastLine;
  std::string wholeConsole;  // when not empty: the failing run shows exactly this
};

// Fills the file system of the current directory, then frees `pages` pages of 4 KiB.
void FillDisk(int pages) {
  std::FILE* file = std::fopen("filler", "wb");
  ASSERT_NE(file, nullptr);
  std::setvbuf(file, nullptr, _IONBF, 0);
  std::string block(4096, 'x');
  std::size_t written = 0;
  while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) written += block.size();
  std::fclose(file);
  ASSERT_GE(written, static_cast<std::size_t>(pages) * 4096);
  fs::resize_file("filler", written - static_cast<std::size_t>(pages) * 4096);
}

std::vector<FailureCase> FailureCases() {
  const std::string options = OptionsText("", false);
  std::vector<FailureCase> cases;
  cases.push_back({"ReadOnlyDataFile", true, false,
                   [] { fs::permissions("Zentary.DAT", fs::perms(0444)); },
                   [] { fs::permissions("Zentary.DAT", fs::perms(0644)); }, 5,
                   "Runtime error 5: access denied: Zentary.DAT", ""});
  cases.push_back({"ReadOnlyMarker", true, false,
                   [] { fs::permissions("Zentary.SIZ", fs::perms(0444)); },
                   [] { fs::permissions("Zentary.SIZ", fs::perms(0644)); }, 5,
                   "Runtime error 5: access denied: Zentary.SIZ", ""});
  // No file can be created beside the others: the new marker is the first.
  cases.push_back({"ReadOnlyDirectory", true, false, [] { fs::permissions(".", fs::perms(0555)); },
                   [] { fs::permissions(".", fs::perms::all); }, 5,
                   "Runtime error 5: access denied: Zentary.SIZ", ""});
  cases.push_back({"DataFileOfAPartRecord", false, false,
                   [] { AppendFile("Zentary.DAT", std::string(10, '\0')); },
                   [] { fs::resize_file("Zentary.DAT", fs::file_size("Zentary.DAT") - 10); }, 100,
                   "Runtime error 100: disk read error: Zentary.DAT", ""});
  // A letter O typed for a zero in the callers list's entry count.
  std::string badOptions = options;
  badOptions.replace(badOptions.find("ZentyCAL N 2     0"), 18, "ZentyCAL N 2     O");
  cases.push_back({"LetterInTheOptionsFile", false, false,
                   [badOptions] { WriteFile("Zentary.OPT", badOptions); },
                   [options] { WriteFile("Zentary.OPT", options); }, 106,
                   "Runtime error 106: invalid numeric format: Zentary.OPT line 10",
                   "Runtime error 106: invalid numeric format: Zentary.OPT line 10\n"});
  cases.push_back({"LetterInTheMarker", false, false, [] { WriteFile("Zentary.SIZ", "1O24\r\n"); },
                   [] { WriteFile("Zentary.SIZ", SizeMarker(kFirstPart.size())); }, 106,
                   "Runtime error 106: invalid numeric format: Zentary.SIZ line 1", ""});
  // The holder file of the lock and the new marker still fit into the two free pages; the data
  // file does not. Where no page is free the holder file cannot be written either, and the
  // run goes on without it up to the marker.
  cases.push_back({"DiskFullForTheDataFile", false, true, [] { FillDisk(2); },
                   [] { fs::remove("filler"); }, 101,
                   "Runtime error 101: disk write error: Zentary.DAT", ""});
  cases.push_back({"DiskFullForTheMarker", false, true, [] { FillDisk(0); },
                   [] { fs::remove("filler"); }, 101,
                   "Runtime error 101: disk write error: Zentary.SIZ", ""});
  return cases;
}

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ZentaryFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Each failure leaves every file as it was, and once it is removed the next run gives the
// data file of a run that never failed: no call is lost or counted twice.
TEST_P(ZentaryFailureTest, ReportsTheErrorLeavesEveryFileAndTheNextRunCatchesUp) {
  const FailureCase& c = GetParam();
  if (c.asNobody && !CanRunAsNobody()) GTEST_SKIP() << "needs root to run as another user";
  const std::string options = OptionsText("", false);
  const std::string reference = DataOfOneRun(options, kFirstPart + kSecondPart);

  ScratchDirectory dir;
  std::unique_ptr<SmallDisk> disk;
  if (c.onSmallDisk) {
    disk = std::make_unique<SmallDisk>();
    if (!disk->mounted()) GTEST_SKIP() << disk->failure();
    fs::current_path("disk");
  }
  if (c.asNobody) fs::permissions(".", fs::perms::all);

  WriteFile("Zentary.OPT", options);
  WriteFile("ACTIVITY.LOG", kFirstPart);
  ProgramResult first = RunZentary(c.asNobody);
  ASSERT_EQ(first.exitCode, 0) << first.out;
  AppendFile("ACTIVITY.LOG", kSecondPart);

  c.cause();
  auto before = Snapshot();
  ProgramResult failed = RunZentary(c.asNobody);
  EXPECT_EQ(failed.exitCode, c.code) << failed.out;
  EXPECT_EQ(LastLine(failed.out), c.lastLine);
  if (!c.wholeConsole.empty()) {
    EXPECT_EQ(failed.out, c.wholeConsole);
  }
  EXPECT_TRUE(Snapshot() == before)
      << "a file changed or a temporary file was left behind: " << ListDirectory();

  c.remove();
  ProgramResult next = RunZentary(c.asNobody);
  EXPECT_EQ(next.exitCode, 0) << next.out;
  EXPECT_TRUE(ReadFile("Zentary.DAT") == reference);
  EXPECT_EQ(ReadFile("Zentary.SIZ"), SizeMarker(kFirstPart.size() + kSecondPart.size()));
  ExpectNoTemporaryFile();
  if (c.onSmallDisk) fs::current_path("..");
}

INSTANTIATE_TEST_SUITE_P(Failures, ZentaryFailureTest, ::testing::ValuesIn(FailureCases()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zentary::testing
