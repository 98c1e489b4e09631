#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include "board/board_commit.h"
#include "board/commit_record.h"
#include "platform/run_error.h"
#include "platform/temporary_name.h"
#include "support/scratch_directory.h"
#include "support/stopped_commit.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::FileExists;
using testing::kDataTemporary;
using testing::kFurtherTemporary;
using testing::kMarkerTemporary;
using testing::kNewData;
using testing::LayOutStoppedCommit;
using testing::ListDirectory;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::ThreeFiles;
using testing::WriteFile;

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
