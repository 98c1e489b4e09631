#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/run_error.h"
#include "platform/temporary_name.h"
#include "shared/board_commit.h"
#include "shared/commit_record.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::FileExists;
using testing::ListDirectory;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WriteFile;

const std::string kNewData(61 * 3, 'n');
const std::string kDataTemporary = TemporaryFileName("Zentary.DAT", 0x1234);
const std::string kMarkerTemporary = TemporaryFileName("Zentary.SIZ", 0xabcd);
const std::string kFurtherTemporary = TemporaryFileName("Zentary.NSZ", 0xef01);

CommitRecord ThreeFiles() {
  return {kNewData.size(),
          Checksum64(kNewData),
          {{kDataTemporary, "Zentary.DAT"},
           {kMarkerTemporary, "Zentary.SIZ"},
           {kFurtherTemporary, "Zentary.NSZ"}}};
}

TEST(CommitRecordTest, OnlyTheWholeRecordReadsBack) {
  const std::string text = FormatCommitRecord(ThreeFiles());
  EXPECT_EQ(text.substr(0, 18), "Zentary commit 1\r\n");
  const std::optional<CommitRecord> read = ParseCommitRecord(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->dataSize, kNewData.size());
  EXPECT_EQ(read->dataChecksum, Checksum64(kNewData));
  ASSERT_EQ(read->entries.size(), 3u);
  EXPECT_EQ(read->entries[2].temporary, kFurtherTemporary);
  EXPECT_EQ(read->entries[2].target, "Zentary.NSZ");
  // Cut short anywhere, or any byte changed: no record.
  for (std::size_t n = 0; n < text.size(); ++n) {
    EXPECT_FALSE(ParseCommitRecord(text.substr(0, n))) << n;
    std::string changed = text;
    changed[n] = static_cast<char>(changed[n] ^ 0x20);
    EXPECT_FALSE(ParseCommitRecord(changed)) << n;
  }
  EXPECT_FALSE(ParseCommitRecord(text + "x"));
}

TEST(CommitRecordTest, ARecordNamingFilesElsewhereOrOfAnotherKindIsNoRecord) {
  const std::vector<std::vector<CommitEntry>> foreign = {
      {},                                                        // nothing to commit
      {{"../" + kDataTemporary, "Zentary.DAT"}},                 // another directory
      {{kDataTemporary, "board/Zentary.DAT"}},                   //
      {{kDataTemporary, "Zentary.SIZ"}},                         // a temporary of another file
      {{"Zentary.SIZ", "Zentary.DAT"}},                          // no temporary at all
      {{kDataTemporary, "Zentary.DAT"}, {"a b", "Zentary.SIZ"}}  // a blank in a name
  };
  for (const std::vector<CommitEntry>& entries : foreign) {
    const CommitRecord record{1, 2, entries};
    EXPECT_FALSE(ParseCommitRecord(FormatCommitRecord(record))) << FormatCommitRecord(record);
  }
  EXPECT_FALSE(ParseCommitRecord("Zentary commit 2\r\n"));
  EXPECT_FALSE(ParseCommitRecord(std::string(kCommitRecordLimit + 1, 'x')));
}

// A board stopped inside its commit: the record, the temporaries of the markers, and the data
// file new (`dataInPlace`) or old with its temporary beside it.
void LayOutStoppedCommit(bool dataInPlace) {
  WriteFile("Zentary.DAT", dataInPlace ? kNewData : std::string(61, 'o'));
  if (!dataInPlace) WriteFile(kDataTemporary, kNewData);
  WriteFile("Zentary.SIZ", "10\r\n");
  WriteFile(kMarkerTemporary, "20\r\n");
  WriteFile("Zentary.NSZ", "10 B.LOG\r\n");
  WriteFile(kFurtherTemporary, "30 B.LOG\r\n");
  WriteFile(kCommitRecordFileName, FormatCommitRecord(ThreeFiles()));
}

TEST(SettlePendingCommitTest, ANewDataFileGetsTheRestOfItsCommit) {
  ScratchDirectory dir;
  LayOutStoppedCommit(true);
  WriteFile("Zentary.SIZ", "20\r\n");
  std::filesystem::remove(kMarkerTemporary);  // renamed before the stop
  TestServices t;
  SettlePendingCommit(t.services);
  EXPECT_EQ(ReadFile("Zentary.DAT"), kNewData);
  EXPECT_EQ(ReadFile("Zentary.SIZ"), "20\r\n");
  EXPECT_EQ(ReadFile("Zentary.NSZ"), "30 B.LOG\r\n");
  EXPECT_EQ(ListDirectory(), "Zentary.DAT Zentary.NSZ Zentary.SIZ");
  EXPECT_EQ(t.console.text(), "");
}

TEST(SettlePendingCommitTest, AnOldDataFileDropsTheCommit) {
  ScratchDirectory dir;
  LayOutStoppedCommit(false);
  TestServices t;
  SettlePendingCommit(t.services);
  EXPECT_EQ(ReadFile("Zentary.DAT"), std::string(61, 'o'));
  EXPECT_EQ(ReadFile("Zentary.SIZ"), "10\r\n");
  EXPECT_EQ(ReadFile("Zentary.NSZ"), "10 B.LOG\r\n");
  EXPECT_EQ(ListDirectory(), "Zentary.DAT Zentary.NSZ Zentary.SIZ");
  // A data file changed since (by hand, say) is not the record's either.
  LayOutStoppedCommit(true);
  WriteFile("Zentary.DAT", kNewData + "x");
  SettlePendingCommit(t.services);
  EXPECT_EQ(ReadFile("Zentary.SIZ"), "10\r\n");
  EXPECT_EQ(ListDirectory(), "Zentary.DAT Zentary.NSZ Zentary.SIZ");
}

#ifndef _WIN32
// A link, a directory or a FIFO under a temporary's name is no file a program wrote: it is
// reported, neither renamed nor followed, and the record stays, so the calls of the new data
// file never count without their marker.
TEST(SettlePendingCommitTest, ATemporaryThatIsNoOrdinaryFileIsReportedAndLeft) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a link to a file elsewhere",
       [](const std::string& name) { std::filesystem::create_symlink("../outside", name); }},
      {"a directory", [](const std::string& name) { std::filesystem::create_directory(name); }},
      {"a FIFO", [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory outer;
    WriteFile("outside", "99\r\n");
    std::filesystem::create_directory("board");
    std::filesystem::current_path("board");
    LayOutStoppedCommit(true);
    std::filesystem::remove(kMarkerTemporary);
    c.make(kMarkerTemporary);
    TestServices t;
    try {
      SettlePendingCommit(t.services);
      ADD_FAILURE() << "settled";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), 3);
      EXPECT_EQ(std::string(error.what()),
                "Runtime error 3: not an ordinary file: " + kMarkerTemporary);
    }
    EXPECT_EQ(ReadFile("Zentary.SIZ"), "10\r\n");
    EXPECT_EQ(ReadFile("../outside"), "99\r\n");
    EXPECT_TRUE(FileExists(kCommitRecordFileName));
    EXPECT_TRUE(std::filesystem::symlink_status(kMarkerTemporary).type() !=
                std::filesystem::file_type::not_found);
    std::filesystem::current_path("..");
  }
}
#endif

// No program leaves a record that is not whole; one that is cannot tell whether the calls of
// the data file count with their markers, so it stops every program and changes nothing.
TEST(SettlePendingCommitTest, ADamagedRecordIsError100AndTouchesNothing) {
  ScratchDirectory dir;
  LayOutStoppedCommit(true);
  const std::string whole = FormatCommitRecord(ThreeFiles());
  for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string(),
                                     std::string(kCommitRecordLimit + 1, ' ')}) {
    WriteFile(kCommitRecordFileName, damaged);
    const std::string files = ListDirectory();
    TestServices t;
    try {
      SettlePendingCommit(t.services);
      ADD_FAILURE() << "no error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), 100);
      EXPECT_STREQ(error.what(), "Runtime error 100: commit record damaged: Zentary.CMT");
    }
    EXPECT_EQ(ListDirectory(), files);
    EXPECT_EQ(ReadFile(kCommitRecordFileName), damaged);
    EXPECT_EQ(ReadFile("Zentary.SIZ"), "10\r\n");
  }
}

TEST(SettlePendingCommitTest, WithoutARecordNothingHappens) {
  ScratchDirectory dir;
  WriteFile(kMarkerTemporary, "20\r\n");
  TestServices t;
  SettlePendingCommit(t.services);
  EXPECT_TRUE(FileExists(kMarkerTemporary));
}

}  // namespace
}  // namespace zentary
