// The host file system's open for reading: it cannot block, whatever stands at the name, and
// what it opened is what it checked; and the identity that tells one file from another under
// any of its names.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/input_file.h"
#include "support/forwarding_file_system.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// A test that would wait for a FIFO's writer is ended by the alarm instead of hanging.
class NoWaiting : public ::testing::Test {
 protected:
  void SetUp() override { ::alarm(20); }
  void TearDown() override { ::alarm(0); }
};

TEST_F(NoWaiting, OpenRefusesAtOnceWhatIsNotAnOrdinaryFile) {
  ScratchDirectory dir;
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  fs::create_directory("directory");
  fs::create_symlink("loop", "loop");
  fs::create_symlink("fifo", "to-fifo");
  fs::create_symlink("/dev/zero", "to-zero");
  WriteFile("ACTIVITY.LOG", "text");
  const struct {
    const char* path;
    int error;
  } cases[] = {
      {"fifo", kNotOrdinaryFile},
      {"to-fifo", kNotOrdinaryFile},
      {"/dev/zero", kNotOrdinaryFile},
      {"to-zero", kNotOrdinaryFile},
      {"/dev/null", kNotOrdinaryFile},
      {"directory", EISDIR},
      {"loop", ELOOP},
      {"missing", ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::unique_ptr<ReadableFile> file;
    EXPECT_EQ(HostFileSystem().OpenForReading(c.path, &file), c.error);
    EXPECT_EQ(file, nullptr);
  }
  std::unique_ptr<ReadableFile> file;
  ASSERT_EQ(HostFileSystem().OpenForReading("ACTIVITY.LOG", &file), 0);
  char bytes[8];
  std::size_t got = 0;
  EXPECT_EQ(file->Read(bytes, sizeof bytes, &got), 0);
  EXPECT_EQ(std::string(bytes, got), "text");
}

// A look that still saw the ordinary file, then a FIFO put in its place before the open: the
// host file system with Kind answering what the look saw.
class SwappedAfterTheLook : public ForwardingFileSystem {
 public:
  SwappedAfterTheLook() : ForwardingFileSystem(HostFileSystem()) {}
  FileKind Kind(const std::string&) override { return FileKind::kRegular; }
};

TEST_F(NoWaiting, AFileSwappedInBeforeTheOpenCountsAsNone) {
  ScratchDirectory dir;
  ASSERT_EQ(::mkfifo("ACTIVITY.LOG", 0600), 0);
  fs::create_directory("LOGS");
  SwappedAfterTheLook files;
  for (const char* name : {"ACTIVITY.LOG", "LOGS", "gone"}) {
    SCOPED_TRACE(name);
    FileKind found = FileKind::kRegular;
    EXPECT_EQ(OpenOrdinaryFile(files, name, &found), nullptr);
    EXPECT_EQ(found, std::string(name) == "LOGS"           ? FileKind::kDirectory
                     : std::string(name) == "ACTIVITY.LOG" ? FileKind::kOther
                                                           : FileKind::kMissing);
  }
  // Opened as a file the program must have, the FIFO is a run-time error and no wait.
  try {
    InputFile log(files, "ACTIVITY.LOG");
    FAIL() << "opened";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kAccessDenied);
    EXPECT_STREQ(error.what(), "Runtime error 5: access denied: ACTIVITY.LOG");
  }
}

std::optional<FileIdentity> IdentityOf(const std::string& name) {
  std::unique_ptr<InputFile> file = OpenOrdinaryFile(HostFileSystem(), name);
  if (!file) return std::nullopt;
  return file->Identity();
}

TEST(FileIdentityTest, OneFileUnderEveryNameAndNoOtherFile) {
  ScratchDirectory dir;
  fs::create_directory("LOGS");
  WriteFile("LOGS/ACTIVITY.LOG", "calls");
  WriteFile("LOGS/NODE2.LOG", "calls");
  fs::create_symlink("LOGS/ACTIVITY.LOG", "linked.log");
  fs::create_hard_link("LOGS/ACTIVITY.LOG", "hard.log");
  const std::optional<FileIdentity> log = IdentityOf("LOGS\\ACTIVITY.LOG");
  ASSERT_TRUE(log);
  for (const std::string& name :
       {std::string("./LOGS/ACTIVITY.LOG"), dir.path() + "/LOGS/ACTIVITY.LOG",
        std::string("logs\\activity.log"), std::string("linked.log"), std::string("hard.log")}) {
    EXPECT_EQ(IdentityOf(name), log) << name;
  }
  EXPECT_NE(IdentityOf("LOGS/NODE2.LOG"), log);
}

}  // namespace
}  // namespace zentary::testing
