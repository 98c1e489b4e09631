/*
 * Runs CompileActivityLog on logs written into a scratch directory and checks the user table, the
 * console text and Zentary.SIZ, the marker that holds the size of the log already dealt with.
 * Compiling fills the table, but the marker changes only when CommitPendingMarkers is called
 * afterwards; the next run starts from it. The later tests wrap the file system, to have a log
 * read on one thread or to let it grow during the run.
 */
#include "compiler/activity_log.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/run_error.h"
#include "support/fault_injecting_file_system.h"
#include "support/pending_markers.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::CommitPendingMarkers;
using testing::FileExists;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WriteFile;

// One run with a fresh table and console; only the files in the scratch directory carry over from
// one LogRun to the next. t must stay declared before state, because members are initialised in
// that order and state is built from t.services.
struct LogRun {
  TestServices t;
  CompilerState state{t.services};
  LogRun() {
    state.options = DefaultOptions();
    state.NewUserTemplate.Include = true;
  }
  void Compile() {
    CompileActivityLog(state);
    CommitPendingMarkers(state);
  }
  // Names stand in the table filled with blanks to 20 characters, and slots count from 1. A result
  // of 0 also means that the user is not there. The name may have at most 20 characters, since the
  // unsigned 20 - name.size() would otherwise wrap to a huge count.
  std::uint16_t Calls(const std::string& name) {
    for (int i = 1; i <= state.users.UserCount(); ++i) {
      if (state.users[i].Name == name + std::string(20 - name.size(), ' '))
        return state.users[i].Calls;
    }
    return 0;
  }
};

// One whole call record, from its separator to its last line. The default last line holds
// "normally", so the call counts no carrier drop; pass another line to get one.
std::string Call(const std::string& name, const std::string& last = " Logged off normally") {
  return "--------------------\r\n 14:02 " + name +
         " [2] 2400 BAUD\r\n Prompted user number  17.\r\n" + last + "\r\n";
}

TEST(ActivityLogTest, RecordsBetweenSeparatorsAndTheResumeOffset) {
  ScratchDirectory dir;
  std::string log = Call("ANN") + Call("bob") + Call("ANN");
  WriteFile("ACTIVITY.LOG", log);
  {
    LogRun run;
    run.Compile();
    EXPECT_EQ(run.Calls("ANN"), 2);
    EXPECT_EQ(run.Calls("BOB"), 1);
    EXPECT_EQ(ReadFile("Zentary.SIZ"), std::to_string(log.size()) + "\r\n");
  }
  {
    // The marker equals the log's size, so nothing is read, and the fresh table stays empty
    // because earlier users are not loaded here.
    LogRun again;  // nothing new
    again.Compile();
    EXPECT_EQ(again.state.users.UserCount(), 0);
    EXPECT_FALSE(again.state.ChangedFlag);
    EXPECT_EQ(ReadFile("Zentary.SIZ"), std::to_string(log.size()) + "\r\n");
  }
  // The old log is unchanged in front, so the marker points exactly at CY's separator and only
  // that record is compiled.
  WriteFile("ACTIVITY.LOG", log + Call("CY"));
  {
    LogRun grown;
    grown.Compile();
    EXPECT_EQ(grown.state.users.UserCount(), 1);
    EXPECT_EQ(grown.Calls("CY"), 1);
  }
  WriteFile("ACTIVITY.LOG", Call("DEE"));  // smaller than the offset: read from the start
  LogRun shrunk;
  shrunk.Compile();
  EXPECT_EQ(shrunk.Calls("DEE"), 1);
  EXPECT_EQ(ReadFile("Zentary.SIZ"), std::to_string(Call("DEE").size()) + "\r\n");
}

TEST(ActivityLogTest, LinesAreCutAt80AndUpperCasedNationally) {
  ScratchDirectory dir;
  std::string longName = "\x81\x82\x94 " + std::string(100, 'z');
  // Only two records come out of this. Indented dashes separate nothing, and the dashes behind 80
  // Qs are cut off with the rest of their line, so the 14:03 line stays inside the first record
  // and adds no user. The line of 100 dashes still separates after the cut. The first record needs
  // no separator before it, and the last ends in a lone LF.
  WriteFile("ACTIVITY.LOG",
            " 14:02 j\x81rgen [2] 2400 BAUD\r\n x\r\n"
            "   --------\r\n" +  // not a separator
                std::string(80, 'Q') +
                "--------\r\n" + " 14:03 " + longName +
                "\r\n"
                "--------" +
                std::string(92, '-') + "\r\n" + " 14:04 \x82mile [3] 2400 BAUD\n");
  LogRun run;
  run.Compile();
  EXPECT_EQ(run.Calls("J\x9aRGEN"), 1);
  EXPECT_EQ(run.Calls("\x90MILE"), 1);
  EXPECT_EQ(run.state.users.UserCount(), 2);
}

// Lines 1 and 2 are the last line of records of one and two lines, and are never counted as
// activities; from line 3 on, the keywords of the log's lines count.
TEST(ActivityLogTest, TheLastLineDecidesTheCarrierDropInRecordsOfEveryLength) {
  ScratchDirectory dir;
  const std::string logOn = " 14:02 NAME [2] 2400 BAUD";
  struct Case {
    std::string name;
    std::string lines;  // after the log-on line
    std::uint16_t drops;
    std::uint16_t uploads;
  };
  const Case cases[] = {
      {"ONE", " normally", 0, 0},
      {"ONEDROP", "", 1, 0},
      {"TWO", "\r\n uploaded, logged off Normally", 0, 0},
      {"TWODROP", "\r\n uploaded", 1, 0},
      {"THREE", "\r\n UPLOADED normally\r\n NORMALLY", 0, 0},
      {"THREEDROP", "\r\n NORMALLY\r\n uploaded", 1, 0},
      {"FOUR", "\r\n 17.\r\n uploaded\r\n NORMALLY", 0, 1},
  };
  std::string log;
  for (const Case& c : cases) {
    std::string line = logOn;
    // The name begins at position 7, after " 14:02 ", and takes the place of the 4 letters of
    // NAME.
    line.replace(7, 4, c.name);
    log += "--------\r\n" + line + c.lines + "\r\n";
  }
  WriteFile("ACTIVITY.LOG", log);
  LogRun run;
  run.Compile();
  ASSERT_EQ(run.state.users.UserCount(), static_cast<int>(std::size(cases)));
  // Users are looked up by name, so the test does not depend on the slots they were given.
  for (const Case& c : cases) {
    for (int i = 1; i <= run.state.users.UserCount(); ++i) {
      const UserStatRecord& user = run.state.users[i];
      if (user.Name != c.name + std::string(20 - c.name.size(), ' ')) continue;
      EXPECT_EQ(user.CarrierDrops, c.drops) << c.name;
      EXPECT_EQ(user.Uploads, c.uploads) << c.name;
    }
  }
}

// The log is looked at 64 bytes at a time: a keyword counts wherever its line stands against
// those blocks, also when the line ends in a later block; past the 80th character it does not.
TEST(ActivityLogTest, KeywordsCountWhereverTheirLinesStand) {
  ScratchDirectory dir;
  std::string log;
  for (int shift = 0; shift < 64; ++shift) {
    // The line of dots grows by one with each record, which moves the keyword against the blocks.
    // The UPLOADED line has 79 characters, more than a block, so it always ends in a later block
    // than it starts in. The second UPLOADED stands behind 85 dots and must not count, which
    // leaves one upload for each user.
    log += "--------\r\n 14:02 U" + std::to_string(shift) + " [2] 2400 BAUD\r\n x\r\n" +
           std::string(shift, '.') + "\r\n UPLOADED" + std::string(70, '.') + "\r\n" +
           std::string(85, '.') + " UPLOADED\r\n logged off normally\r\n";
  }
  WriteFile("ACTIVITY.LOG", log);
  LogRun run;
  run.Compile();
  ASSERT_EQ(run.state.users.UserCount(), 64);
  for (int i = 1; i <= 64; ++i) {
    EXPECT_EQ(run.state.users[i].Uploads, 1) << run.state.users[i].Name;
    EXPECT_EQ(run.state.users[i].CarrierDrops, 0) << run.state.users[i].Name;
  }
}

TEST(ActivityLogTest, AnOverlongRecordIsCompiledFromItsFirst100Lines) {
  ScratchDirectory dir;
  std::string log = "--------\r\n 14:02 LONG [2] 2400 BAUD\r\n 2\r\n";
  for (int i = 3; i <= 99; ++i) log += " UPLOADED\r\n";
  log += " NORMALLY\r\n";  // line 100, the last one tested
  for (int i = 101; i <= 137; ++i) log += " LINE MESSAGE\r\n";
  WriteFile("ACTIVITY.LOG", log + "--------\r\n");
  LogRun run;
  run.Compile();
  EXPECT_EQ(run.t.alarm.tones(), 1);
  // The warning comes first; the record is compiled after it.
  EXPECT_EQ(run.t.console.text(),
            "\nToo many lines in this calling record - 137\nContact programmer!\n\n"
            "Adding  LONG                \n");
  const UserStatRecord& u = run.state.users[1];
  EXPECT_EQ(u.Uploads, 97);
  EXPECT_EQ(u.Messages, 0);
  EXPECT_EQ(u.CarrierDrops, 0);
}

// BOB stands behind the Ctrl-Z and is not compiled. As the marker still takes in the whole file, a
// later run does not come back to him.
TEST(ActivityLogTest, CtrlZEndsTheTextButTheOffsetIsTheWholeFile) {
  ScratchDirectory dir;
  std::string log = Call("ANN") + "\x1a" + Call("BOB");
  WriteFile("ACTIVITY.LOG", log);
  LogRun run;
  run.Compile();
  EXPECT_EQ(run.state.users.UserCount(), 1);
  EXPECT_EQ(ReadFile("Zentary.SIZ"), std::to_string(log.size()) + "\r\n");
}

// A log of many parts is read on several threads; a file system that cannot be read from
// several threads at once has it read on one. Both give the same table and console.
TEST(ActivityLogTest, ALogReadOnSeveralThreadsGivesTheTableOfOne) {
  ScratchDirectory dir;
  std::string log;
  for (int i = 0; log.size() < 3 * 1024 * 1024; ++i) {
    // 7919 and 1700 have no common factor, so all 1700 names turn up in scattered order before one
    // repeats. They fill the table to its capacity, and which callers get a slot then depends on
    // the order in which the records are taken.
    std::string name = "CALLER " + std::to_string(i * 7919 % 1700);
    log += Call(name, i % 3 ? " Logged off normally" : " Carrier lost");
    if (i % 5 == 0) log += " 14:05 Downloaded X.ZIP\r\n 14:05 * DOOR 3\r\n";
    if (i % 997 == 0) log += std::string(300000, 'x') + "\r\n";  // a line of several parts
  }
  // AFTER is the last call before the end of the text, and NEVER lies behind the Ctrl-Z.
  WriteFile("ACTIVITY.LOG", log + Call("AFTER") + "\x1a" + Call("NEVER"));

  LogRun shared;
  CompileActivityLog(shared.state);  // the marker is not put in place: both read from 0
  FaultInjectingFileSystem oneAtATime(HostFileSystem());
  TestServices one(oneAtATime);
  CompilerState alone(one.services);
  alone.options = DefaultOptions();
  alone.NewUserTemplate.Include = true;
  CompileActivityLog(alone);

  ASSERT_EQ(shared.state.users.UserCount(), kUserCapacity);
  ASSERT_EQ(alone.users.UserCount(), kUserCapacity);
  // The console text has to agree too, so messages must come in log order whichever way the log
  // was read.
  EXPECT_EQ(shared.t.console.text(), one.console.text());
  // Compared slot by slot, so both runs must have added the users in the same order and not merely
  // counted the same.
  for (int i = 1; i <= kUserCapacity; ++i) {
    const UserStatRecord& a = shared.state.users[i];
    const UserStatRecord& b = alone.users[i];
    ASSERT_EQ(std::tie(a.Name, a.UserNumber, a.Calls, a.Messages, a.Uploads, a.Downloads,
                       a.DoorsOpened, a.CarrierDrops, a.SecurityViolations),
              std::tie(b.Name, b.UserNumber, b.Calls, b.Messages, b.Uploads, b.Downloads,
                       b.DoorsOpened, b.CarrierDrops, b.SecurityViolations))
        << "slot " << i;
  }
}

// The board appends a call right after the run took the size of the log.
class AppendingAfterSize : public ReadableFile {
 public:
  AppendingAfterSize(std::unique_ptr<ReadableFile> base, std::string path, std::string appended)
      : base_(std::move(base)), path_(std::move(path)), appended_(std::move(appended)) {}
  int Read(void* buffer, std::size_t n, std::size_t* got) override {
    return base_->Read(buffer, n, got);
  }
  int ReadAt(void* buffer, std::size_t n, std::uint64_t position, std::size_t* got) override {
    return base_->ReadAt(buffer, n, position, got);
  }
  int Seek(std::uint64_t position) override { return base_->Seek(position); }
  // Takes the size first and appends afterwards, so the caller gets the old size while the file is
  // already longer. Each call appends once more. Everything else goes straight to the wrapped
  // file.
  int Size(std::uint64_t* size) override {
    int result = base_->Size(size);
    std::FILE* log = std::fopen(path_.c_str(), "ab");
    std::fwrite(appended_.data(), 1, appended_.size(), log);
    std::fclose(log);
    return result;
  }
  int Close() override { return base_->Close(); }

 private:
  std::unique_ptr<ReadableFile> base_;
  std::string path_;
  std::string appended_;
};

class GrowingLog : public FaultInjectingFileSystem {
 public:
  explicit GrowingLog(std::string appended)
      : FaultInjectingFileSystem(HostFileSystem()), appended_(std::move(appended)) {}
  // Allows reading on several threads, so that the large log of the test takes that way through
  // this file system too.
  bool ReadsConcurrently() const override { return true; }
  int OpenForReading(const std::string& hostPath, std::unique_ptr<ReadableFile>* file) override {
    int result = HostFileSystem().OpenForReading(hostPath, file);
    // Only a log that was opened successfully is wrapped; other files and failed opens pass
    // through unchanged.
    if (result == 0 && hostPath == "ACTIVITY.LOG") {
      *file = std::make_unique<AppendingAfterSize>(std::move(*file), hostPath, appended_);
    }
    return result;
  }

 private:
  std::string appended_;
};

TEST(ActivityLogTest, TextAppendedDuringTheRunIsLeftForTheNextRun) {
  // 20000 calls make a log of nearly 2 million bytes.
  for (std::size_t calls : {3, 20000}) {  // one part, and many read on several threads
    SCOPED_TRACE(calls);
    ScratchDirectory dir;
    std::string log;
    for (std::size_t i = 0; i < calls; ++i) log += Call("ANN");
    WriteFile("ACTIVITY.LOG", log);
    {
      GrowingLog growing(Call("BOB"));
      TestServices t(growing);
      CompilerState state(t.services);
      state.options = DefaultOptions();
      CompileActivityLog(state);
      CommitPendingMarkers(state);
      ASSERT_EQ(state.users.UserCount(), 1);
      // 65535 is the most a 16-bit count holds; neither 3 nor 20000 reaches it.
      EXPECT_EQ(state.users[1].Calls, std::min<std::size_t>(calls, 65535));
      EXPECT_EQ(ReadFile("Zentary.SIZ"), std::to_string(log.size()) + "\r\n");
    }
    // Reads through the ordinary file system and starts at the marker, which is the size before
    // the append, so it finds BOB's call and nothing of ANN's.
    LogRun next;
    next.Compile();
    EXPECT_EQ(next.state.users.UserCount(), 1);
    EXPECT_EQ(next.Calls("BOB"), 1);
    EXPECT_EQ(ReadFile("Zentary.SIZ"), std::to_string(log.size() + Call("BOB").size()) + "\r\n");
  }
}

TEST(ActivityLogTest, AMissingLogIsReportedAndTheMarkerStays) {
  ScratchDirectory dir;
  WriteFile("Zentary.SIZ", "12\r\n");
  LogRun run;
  run.state.options.ActivityLogPath = "BOARD\\";
  run.state.options.ActivityLogName = "";  // falls back to ACTIVITY.LOG
  // Compile also commits, so the marker's old 12 shows that a missing log leaves no new marker
  // waiting.
  run.Compile();
  EXPECT_EQ(run.t.console.text(), "\a\nBOARD\\ACTIVITY.LOG not found!\n\n");
  EXPECT_EQ(ReadFile("Zentary.SIZ"), "12\r\n");
  EXPECT_FALSE(run.state.ChangedFlag);
}

TEST(ActivityLogTest, TheMarkerIsPutInPlaceOnlyByTheCommit) {
  ScratchDirectory dir;
  WriteFile("ACTIVITY.LOG", Call("ANN"));
  WriteFile("Zentary.SIZ", "0\r\n");
  {
    LogRun run;
    // Called without the commit. A marker put in place this early would make the next run skip
    // calls whose figures were never saved. The directory listing below also shows that no
    // temporary file is left behind.
    CompileActivityLog(run.state);
    EXPECT_EQ(ReadFile("Zentary.SIZ"), "0\r\n");
  }  // a run that ends before the data file is saved
  EXPECT_EQ(ReadFile("Zentary.SIZ"), "0\r\n");
  EXPECT_EQ(testing::ListDirectory(), "ACTIVITY.LOG Zentary.SIZ");
}

TEST(ActivityLogTest, ABadMarkerIsError106) {
  ScratchDirectory dir;
  WriteFile("ACTIVITY.LOG", Call("ANN"));
  WriteFile("Zentary.SIZ", "twelve\r\n");
  LogRun run;
  try {
    run.Compile();
    // Reached only when nothing was thrown, so a marker that is no number cannot quietly pass for
    // 0.
    FAIL();
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), 106);
  }
  WriteFile("Zentary.SIZ", "");
  LogRun empty;  // an empty marker reads as 0
  empty.Compile();
  EXPECT_EQ(empty.Calls("ANN"), 1);
}

}  // namespace
}  // namespace zentary
