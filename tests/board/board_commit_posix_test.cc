// The commit's settling on the host's files: what is no ordinary file under a temporary's name.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "board/board_commit.h"
#include "board/commit_record.h"
#include "platform/run_error.h"
#include "support/scratch_directory.h"
#include "support/stopped_commit.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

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

}  // namespace
}  // namespace zentary::testing
