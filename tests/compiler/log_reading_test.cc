#include "compiler/log_reading.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/run_error.h"
#include "support/forwarding_file_system.h"
#include "support/scratch_directory.h"

namespace zentary {
namespace {

using testing::ScratchDirectory;
using testing::WriteFile;

// What the tally would be handed, written out so that two runs can be compared.
std::string Describe(const CallSummary& call) {
  std::ostringstream out;
  out << call.lines;
  for (auto count : call.activities) out << ' ' << count;
  out << (call.lastLineNormal ? " normal" : " dropped");
  if (call.caller.logOn)
    out << " by [" << std::string(call.caller.name, sizeof call.caller.name) << "] "
        << call.caller.number;
  return out.str();
}

// Keeps what the parts hand on.
class Recording : public PartHandler {
 public:
  void Prepare(LogPart&) const override {}
  void Take(const LogPart& part) override {
    for (const CallSummary& call : part.calls) seen.push_back(Describe(call));
  }
  std::vector<std::string> seen;
};

std::vector<std::string> Scan(FileSystem& files, std::uint64_t offset,
                              const LogReadingOptions& options) {
  InputFile log(files, "ACTIVITY.LOG");
  Recording recording;
  const LogTextEnd end = ReadActivityLog(log, offset, recording, options);
  recording.seen.push_back("open " + Describe(end.open));
  if (end.ctrlZ != kNoCtrlZ) recording.seen.push_back("Ctrl-Z at " + std::to_string(end.ctrlZ));
  return recording.seen;
}

// All on the calling thread, in parts of `partSize`.
LogReadingOptions OnThisThread(std::size_t partSize = 64 * 1024) {
  LogReadingOptions options;
  options.partSize = partSize;
  return options;
}

LogReadingOptions Shared(unsigned readers, std::size_t partSize) {
  LogReadingOptions options;
  options.threads = &HostThreads();
  options.readers = readers;
  options.partSize = partSize;
  return options;
}

// A log of the usual lines with every line end, separators, over-long lines and records,
// empty lines and, sometimes, a Ctrl-Z or a few.
std::string RandomLog(std::mt19937& random) {
  static const char* const kLines[] = {
      "-------------------------------------------------",
      "--------",
      "-------",
      " 08:00 JOHN SMITH [4] 2400 BAUD",
      " 08:00 M\x84RTA \x94STER [1] ON LOCALLY",
      " 08:00 Caller number   17.  Last on 01-01-91",
      " 08:01 LINE MESSAGE #1 to ALL",
      " 08:01 Downloaded TETRIS.ARC",
      " 08:01 UPLOADED X.ZIP",
      " 08:02 * DOOR 6 opened",
      " 08:02 SECURITY: password failure",
      " 08:03 Logged off NORMALLY",
      " 08:03 Carrier lost",
      "",
      " 08:02 Read 30 messages",
  };
  static const char* const kEnds[] = {"\r\n", "\r", "\n", "\n\r"};
  std::string text;
  const int lines = static_cast<int>(random() % 400);
  for (int i = 0; i < lines; ++i) {
    const unsigned pick = random() % 100;
    if (pick < 3) {
      text +=
          std::string(81 + random() % 300, static_cast<char>('a' + random() % 26)) + " NORMALLY";
    } else if (pick < 4) {
      for (int j = 0; j < 120; ++j) text += std::string(" 08:00 * DOOR ") + kEnds[0];
    } else {
      text += kLines[random() % std::size(kLines)];
    }
    text += kEnds[random() % 100 < 85 ? 0 : 1 + random() % 3];
  }
  if (random() % 4 == 0) {
    for (unsigned z = 1 + random() % 3; z > 0; --z) {
      text.insert(text.empty() ? 0 : random() % text.size(), 1, '\x1a');
    }
  }
  if (random() % 3 == 0 && !text.empty()) text.pop_back();  // a last line without its end
  return text;
}

// However the log is cut into parts and shared out, the records, the one left open and the
// place of the Ctrl-Z that ends the text are those of reading it in large parts on the calling
// thread; that place is the first Ctrl-Z from the offset on.
TEST(LogReadingTest, SharedReadersGiveTheRecordsOfOneReader) {
  ScratchDirectory dir;
  std::mt19937 random(11);
  for (int round = 0; round < 150; ++round) {
    std::string text = RandomLog(random);
    WriteFile("ACTIVITY.LOG", text);
    const std::uint64_t offset = text.empty() || random() % 2 ? 0 : random() % text.size();
    const std::vector<std::string> expected = Scan(HostFileSystem(), offset, OnThisThread());
    const std::size_t ctrlZ = text.find('\x1a', offset);
    ASSERT_EQ(expected.back().starts_with("Ctrl-Z at "), ctrlZ != std::string::npos);
    if (ctrlZ != std::string::npos) {
      ASSERT_EQ(expected.back(), "Ctrl-Z at " + std::to_string(ctrlZ));
    }
    const std::size_t onePart = 1 + random() % 200;
    ASSERT_EQ(Scan(HostFileSystem(), offset, OnThisThread(onePart)), expected)
        << "round " << round << ", parts of " << onePart;
    LogReadingOptions inStretches = OnThisThread(onePart);
    inStretches.stretchSize = 1 + random() % onePart;
    ASSERT_EQ(Scan(HostFileSystem(), offset, inStretches), expected)
        << "round " << round << ", parts of " << onePart << " read " << inStretches.stretchSize
        << " at a time";
    for (unsigned readers = 1; readers <= 4; ++readers) {
      const std::size_t partSize = 1 + random() % 200;
      ASSERT_EQ(Scan(HostFileSystem(), offset, Shared(readers, partSize)), expected)
          << "round " << round << ", " << readers << " readers, parts of " << partSize;
    }
  }
}

// A machine that starts the first thread asked for and no more; the threads that did start
// are ended and the log is read on the calling thread alone, all of it.
class OneThreadOnly : public Threads {
 public:
  unsigned ProcessorCount() override { return 8; }
  std::unique_ptr<WorkerThread> Start(std::function<void()> work) override {
    if (started_++ > 0) return nullptr;
    return HostThreads().Start(std::move(work));
  }

 private:
  int started_ = 0;
};

TEST(LogReadingTest, ThreadsThatCannotStartLeaveTheReadingToTheCallingThread) {
  ScratchDirectory dir;
  std::mt19937 random(5);
  WriteFile("ACTIVITY.LOG", RandomLog(random) + RandomLog(random));
  const std::vector<std::string> expected = Scan(HostFileSystem(), 0, OnThisThread());
  OneThreadOnly threads;
  LogReadingOptions options = Shared(0, 64);
  options.threads = &threads;
  EXPECT_EQ(Scan(HostFileSystem(), 0, options), expected);
}

// The host file system with reads that fail wherever they take in one byte of the log.
class FailingReads : public ForwardingFileSystem {
 public:
  explicit FailingReads(std::uint64_t failingByte)
      : ForwardingFileSystem(HostFileSystem()), failingByte_(failingByte) {}
  int OpenForReading(const std::string& hostPath, std::unique_ptr<ReadableFile>* file) override {
    std::unique_ptr<ReadableFile> opened;
    if (int err = base().OpenForReading(hostPath, &opened)) return err;
    *file = std::make_unique<File>(std::move(opened), failingByte_);
    return 0;
  }

 private:
  class File : public ReadableFile {
   public:
    File(std::unique_ptr<ReadableFile> base, std::uint64_t failingByte)
        : base_(std::move(base)), failingByte_(failingByte) {}
    int Read(void* buffer, std::size_t n, std::size_t* got) override {
      return base_->Read(buffer, n, got);
    }
    int ReadAt(void* buffer, std::size_t n, std::uint64_t position, std::size_t* got) override {
      if (position <= failingByte_ && failingByte_ < position + n) return EIO;
      return base_->ReadAt(buffer, n, position, got);
    }
    int Seek(std::uint64_t position) override { return base_->Seek(position); }
    int Size(std::uint64_t* size) override { return base_->Size(size); }
    int Close() override { return base_->Close(); }

   private:
    std::unique_ptr<ReadableFile> base_;
    std::uint64_t failingByte_;
  };
  std::uint64_t failingByte_;
};

std::string Calls(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "----------\r\n 08:00 JOHN SMITH [4] 2400 BAUD\r\n 08:00 Caller number   " +
            std::to_string(i) + ".\r\n 08:03 Logged off NORMALLY\r\n";
  }
  return text;
}

// A part that cannot be read fails the scan after the records before it were taken; past
// the Ctrl-Z that ends the text it does not count.
TEST(LogReadingTest, APartThatCannotBeReadCountsOnlyWithinTheText) {
  ScratchDirectory dir;
  const std::string text = Calls(40);
  WriteFile("ACTIVITY.LOG", text + "\x1a" + std::string(5000, 'x'));
  const std::vector<std::string> expected = Scan(HostFileSystem(), 0, OnThisThread());

  FailingReads pastTheEnd(text.size() + 3000);
  EXPECT_EQ(Scan(pastTheEnd, 0, Shared(3, 256)), expected);

  FailingReads within(text.size() / 2);
  InputFile log(within, "ACTIVITY.LOG");
  Recording recording;
  const std::vector<std::string>& seen = recording.seen;
  try {
    ReadActivityLog(log, 0, recording, Shared(3, 256));
    FAIL() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kDiskReadError);
  }
  // Every record that ends well before the failing part was taken, in order.
  ASSERT_GE(seen.size(), 15u);
  EXPECT_LT(seen.size(), 20u);
  EXPECT_TRUE(std::equal(seen.begin(), seen.end(), expected.begin()));
}

}  // namespace
}  // namespace zentary
