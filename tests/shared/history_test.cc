#include "shared/history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "shared/calendar.h"
#include "shared/user_table.h"
#include "support/forwarding_file_system.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"
#include "support/users.h"

namespace zentary {
namespace {

using testing::PaddedName;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WriteFile;

RunTime At(int year, int month, int day, int hour, int offset = 60) {
  return RunTime{DateTime{year, month, day, hour, 5, 0}, offset};
}

// Slot 0 of the counts holds the calls and slots 1 to 6 hold 1 to 6, so a shifted slot shows after
// decoding and two runs folded together give 2 in slot 1.
HistoryRun OneRun(RunTime time, const std::string& name, std::uint32_t calls) {
  CallerAdditions caller{PaddedName(name), 7, {}};
  caller.counts = {calls, 1, 2, 3, 4, 5, 6};
  return HistoryRun{time, {caller}};
}

// Even numbers end normally and odd ones do not, so neighbouring calls differ in the flag. The
// number is cut to 16 bits, so n must stay within 0 to 65535.
LastCall Call(const std::string& name, int n) {
  LastCall call;
  call.name = PaddedName(name);
  call.userNumber = static_cast<std::uint16_t>(n);
  call.log = "LOGS\\ACTIVITY.LOG";
  call.compiled = At(2026, 12, 21, 10);
  call.messages = 2;
  call.securityViolations = 1;
  call.endedNormally = n % 2 == 0;
  return call;
}

// Picks values that a careless encoding would lose: a negative UTC offset, a control character
// inside a name and a count of 65535.
History Sample() {
  History history;
  AddRun(history, OneRun(At(2026, 12, 20, 23, -300), "ANNA \x01 BERG", 3),
         {Call("ANNA \x01 BERG", 1), Call("ANNA \x01 BERG", 2)});
  AddRun(history, OneRun(At(2026, 12, 21, 10), "CARL DOE", 65535), {Call("CARL DOE", 3)});
  return history;
}

TEST(HistoryFileTest, WhatIsWrittenReadsBackWhole) {
  const History history = Sample();
  const std::optional<History> read = DecodeHistory(EncodeHistory(history));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->runs.size(), 2u);
  EXPECT_EQ(read->runs[0].time.utcOffsetMinutes, -300);
  EXPECT_EQ(read->runs[0].time.local.hour, 23);
  EXPECT_EQ(read->runs[0].callers[0].name, PaddedName("ANNA \x01 BERG"));
  EXPECT_EQ(read->runs[1].callers[0].counts[0], 65535u);
  EXPECT_EQ(read->runs[1].callers[0].counts[6], 6u);
  ASSERT_EQ(read->lastCalls.size(), 3u);
  EXPECT_EQ(read->lastCalls[2].name, PaddedName("CARL DOE"));
  EXPECT_EQ(read->lastCalls[2].log, "LOGS\\ACTIVITY.LOG");
  EXPECT_EQ(read->lastCalls[1].endedNormally, true);
  EXPECT_EQ(read->lastCalls[2].endedNormally, false);
  EXPECT_EQ(read->lastCalls[2].securityViolations, 1);
  // Encoding the decoded history again also covers the stored fields that are not compared one by
  // one above.
  EXPECT_EQ(EncodeHistory(*read), EncodeHistory(history));
}

TEST(HistoryFileTest, AnyChangedOrMissingByteIsNoHistory) {
  const std::string bytes = EncodeHistory(Sample());
  EXPECT_FALSE(DecodeHistory(""));
  EXPECT_FALSE(DecodeHistory("not a history file at all, just some text\r\n"));
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    // Flips a single bit, so the byte always differs from the original.
    changed[at] = static_cast<char>(changed[at] ^ 0x10);
    EXPECT_FALSE(DecodeHistory(changed)) << "byte " << at;
    EXPECT_FALSE(DecodeHistory(bytes.substr(0, at))) << "cut at " << at;
  }
  // Bytes after a complete history are refused too, not ignored.
  EXPECT_FALSE(DecodeHistory(bytes + "x"));
}

// Three runs of 45 calls number them 0 to 134. The newest 100 are 35 to 134, so the first run
// loses 35 calls and keeps its last ten.
TEST(HistoryFileTest, TheLastCallsKeptAreTheNewest) {
  History history;
  for (int run = 0; run < 3; ++run) {
    std::vector<LastCall> calls;
    for (int n = 0; n < 45; ++n) calls.push_back(Call("X", run * 45 + n));
    AddRun(history, OneRun(At(2026, 12, 21, run), "X", 45), calls);
  }
  ASSERT_EQ(history.lastCalls.size(), kLastCallsKept);
  EXPECT_EQ(history.lastCalls.front().userNumber, 35);
  EXPECT_EQ(history.lastCalls.back().userNumber, 134);
}

TEST(HistoryFileTest, OldRunsAreFoldedByTheHourAndDroppedPastTheRetention) {
  History history;
  const int newest = DayNumber(DateTime{2026, 12, 21});
  // Counts back in day numbers, so month and year ends need no care here.
  auto daysBack = [&](int days, int hour, int minute) {
    RunTime time{DateTime(DateOfDay(newest - days)), 60};
    time.local.hour = hour;
    time.local.minute = minute;
    return time;
  };
  // The call counts are powers of two, so a sum tells which runs went into it: 3 can only be 1 +
  // 2. Runs are added oldest first, and the last one sets the day from which age is measured. Both
  // limits are tested on the day itself and one day past it.
  AddRun(history, OneRun(daysBack(kHistoryRetentionDays + 1, 9, 0), "GONE", 1), {});
  AddRun(history, OneRun(daysBack(kHistoryRetentionDays, 9, 0), "KEPT", 1), {});
  AddRun(history, OneRun(daysBack(kUnfoldedDays + 1, 9, 0), "A", 1), {});
  AddRun(history, OneRun(daysBack(kUnfoldedDays + 1, 9, 30), "A", 2), {});
  AddRun(history, OneRun(daysBack(kUnfoldedDays + 1, 9, 40), "B", 4), {});
  AddRun(history, OneRun(daysBack(kUnfoldedDays + 1, 10, 0), "A", 8), {});
  AddRun(history, OneRun(daysBack(kUnfoldedDays, 9, 0), "A", 16), {});
  AddRun(history, OneRun(daysBack(kUnfoldedDays, 9, 30), "A", 32), {});
  AddRun(history, OneRun(daysBack(0, 9, 0), "A", 64), {});
  // Nine runs go in. One is dropped and the three from 9:00 to 9:40 become one, which leaves six.
  ASSERT_EQ(history.runs.size(), 6u);
  EXPECT_EQ(history.runs[0].callers[0].name, PaddedName("KEPT"));
  ASSERT_EQ(history.runs[1].callers.size(), 2u);  // 9:00 to 9:59 of that day in one
  EXPECT_EQ(history.runs[1].callers[0].counts[0], 3u);
  // Each folded run brought 1 in this slot, so every count is summed, not just the calls.
  EXPECT_EQ(history.runs[1].callers[0].counts[1], 2u);
  EXPECT_EQ(history.runs[1].callers[1].counts[0], 4u);
  EXPECT_EQ(history.runs[2].callers[0].counts[0], 8u);
  EXPECT_EQ(history.runs[3].callers[0].counts[0], 16u);  // recent runs stay one by one
  EXPECT_EQ(history.runs[4].callers[0].counts[0], 32u);
}

TEST(HistoryTest, TheOldestRunsGoWhileTheFileWouldBeTooLarge) {
  History history;
  const std::uint64_t largest = 4000;
  for (int hour = 0; hour < 24; ++hour) {
    HistoryRun run{At(2026, 12, 23, hour), {}};
    for (int n = 0; n < 10; ++n) {
      run.callers.push_back(CallerAdditions{PaddedName("CALLER " + std::to_string(n)), 1, {1}});
    }
    AddRun(history, run, {Call("CALLER 1", hour)}, largest);
    ASSERT_LE(EncodeHistory(history).size(), largest) << hour;
    EXPECT_EQ(history.runs.back().time.local.hour, hour);  // the newest stays
  }
  EXPECT_LT(history.runs.size(), 24u);
  // No run more went than had to: one more of them would not have fitted.
  const std::size_t oneRun =
      EncodeHistory({{history.runs.front()}, {}}).size() - EncodeHistory({}).size();
  EXPECT_GT(EncodeHistory(history).size() + oneRun, largest);
}

TEST(HistoryFileTest, AMissingFileIsAnEmptyHistoryAndABadOneIsReportedAndEmpty) {
  ScratchDirectory dir;
  TestServices t;
  // No file is the normal state before the first save, so nothing is reported.
  EXPECT_TRUE(ReadHistory(t.services).runs.empty());
  EXPECT_EQ(t.console.text(), "");

  WriteFile(kHistoryFileName, EncodeHistory(Sample()));
  EXPECT_EQ(ReadHistory(t.services).runs.size(), 2u);
  EXPECT_EQ(t.console.text(), "");

  WriteFile(kHistoryFileName, "\x1A\x1A\x1A");
  EXPECT_TRUE(ReadHistory(t.services).runs.empty());
  EXPECT_EQ(t.console.text(),
            "\a\nZentary.HIS is damaged or no history file; history starts afresh.\n\n");
  EXPECT_NE(ReadFile("Zentary.ERR").find("history starts afresh"), std::string::npos);
  EXPECT_EQ(ReadFile(kHistoryFileName), "\x1A\x1A\x1A");  // left for the next save to replace
}

// The host's files, telling the most bytes one read asked for and how many were read in all.
class ReadCountingFiles : public ForwardingFileSystem {
 public:
  ReadCountingFiles() : ForwardingFileSystem(HostFileSystem()) {}
  int OpenForReading(const std::string& hostPath, std::unique_ptr<ReadableFile>* file) override {
    std::unique_ptr<ReadableFile> opened;
    if (int err = ForwardingFileSystem::OpenForReading(hostPath, &opened)) return err;
    *file = std::make_unique<Counted>(std::move(opened), *this);
    return 0;
  }
  std::size_t largestRead = 0;
  std::uint64_t bytesRead = 0;

 private:
  struct Counted : ReadableFile {
    Counted(std::unique_ptr<ReadableFile> file, ReadCountingFiles& counts)
        : file(std::move(file)), counts(counts) {}
    int Read(void* buffer, std::size_t n, std::size_t* got) override {
      counts.largestRead = std::max(counts.largestRead, n);
      const int err = file->Read(buffer, n, got);
      counts.bytesRead += *got;
      return err;
    }
    int ReadAt(void* buffer, std::size_t n, std::uint64_t position, std::size_t* got) override {
      counts.largestRead = std::max(counts.largestRead, n);
      const int err = file->ReadAt(buffer, n, position, got);
      counts.bytesRead += *got;
      return err;
    }
    int Seek(std::uint64_t position) override { return file->Seek(position); }
    int Size(std::uint64_t* size) override { return file->Size(size); }
    int Close() override { return file->Close(); }
    std::unique_ptr<ReadableFile> file;
    ReadCountingFiles& counts;
  };
};

TEST(HistoryFileTest, AnEmptyFileIsNoHistoryAndADamagedOneIsFoundWithoutHoldingItWhole) {
  ScratchDirectory dir;
  const std::string whole = EncodeHistory(Sample());
  std::string flipped = whole;
  flipped[flipped.size() / 2] ^= 1;
  // A damaged file of 8 MiB: the whole history followed by zeros.
  std::string large = whole;
  large.resize(8u << 20, '\0');
  const struct {
    const char* what;
    std::string bytes;  // empty with `size` for a sparse file of that size
    std::uint64_t size;
    HistoryFile::State state;
    std::size_t runs;
  } cases[] = {
      {"no file", "", 0, HistoryFile::State::kNone, 0},
      {"0 bytes", "", 0, HistoryFile::State::kNone, 0},
      {"whole", whole, 0, HistoryFile::State::kWhole, 2},
      {"one bit changed", flipped, 0, HistoryFile::State::kDamaged, 0},
      {"8 MiB, damaged", large, 0, HistoryFile::State::kDamaged, 0},
      {"beyond the largest", "", kLargestHistoryBytes + 1, HistoryFile::State::kDamaged, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(kHistoryFileName);
    if (std::string_view(c.what) != "no file") WriteFile(kHistoryFileName, c.bytes);
    if (c.size != 0) std::filesystem::resize_file(kHistoryFileName, c.size);
    ReadCountingFiles files;
    const HistoryFile read = ReadHistoryFile(files, kHistoryFileName);
    EXPECT_EQ(read.state, c.state);
    EXPECT_EQ(read.history.runs.size(), c.runs);
    // Only a whole history is held whole; a damaged one is read a block at a time.
    EXPECT_LE(files.largestRead, c.state == HistoryFile::State::kWhole ? whole.size() : 64u << 10);
    if (c.size != 0) {
      EXPECT_EQ(files.bytesRead, 0u);  // found by its size alone
    }
  }
  // The run goes on without a word for an empty file.
  WriteFile(kHistoryFileName, "");
  TestServices t;
  EXPECT_TRUE(ReadHistory(t.services).runs.empty());
  EXPECT_EQ(t.console.text(), "");
}

TEST(CalendarTest, DaysWeekdaysAndDatesAgree) {
  EXPECT_EQ(DayNumber(DateTime{1970, 1, 1}), 0);
  // Weekdays count from Monday as 0, so Thursday is 3.
  EXPECT_EQ(WeekdayOfDay(0), 3);                                  // a Thursday
  EXPECT_EQ(WeekdayOfDay(DayNumber(DateTime{2026, 12, 21})), 0);  // a Monday
  // 2024 has a February 29 between these dates; 2100 is divisible by 100 but not by 400 and has
  // none.
  EXPECT_EQ(DayNumber(DateTime{2024, 3, 1}) - DayNumber(DateTime{2024, 2, 28}), 2);
  EXPECT_EQ(DayNumber(DateTime{2100, 3, 1}) - DayNumber(DateTime{2100, 2, 28}), 1);
  // Starts before 1970, where day numbers are negative and a plain % would give negative weekdays.
  // The span takes in 1900 and 2100, which are not leap years, and 2000, which is.
  for (int day = DayNumber(DateTime{1899, 12, 25}); day < DayNumber(DateTime{2101, 1, 8}); ++day) {
    ASSERT_EQ(DayNumber(DateOfDay(day)), day);
    ASSERT_EQ(WeekdayOfDay(day + 1), (WeekdayOfDay(day) + 1) % 7);
  }
}

}  // namespace
}  // namespace zentary
