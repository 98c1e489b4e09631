// The order in which a whole zentary run flushes its files, renames them into place and
// flushes their directories, as a power cut would find it: the data file's directory flushed
// before the first marker is renamed, each marker's before the next, every directory written to
// flushed once after the last file renamed into it (the lists' once for all of them), and every
// list's bytes on the disk before the record that the lists are due is removed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "compiler/compiler_run.h"
#include "support/board_fixture.h"
#include "support/fault_injecting_file_system.h"
#include "support/forwarding_file_system.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

// The renames and directory flushes of the journal, one a line, and the removals of the commit
// record and of the record that the lists are due. A rename of a file whose bytes were flushed to
// the disk first is "sync, rename". The list files (ZentyCAL.ASC, ...) renamed one after the other
// alike are one line, "Zenty*" in their directory, with their number.
std::string RenamesAndFlushes(const std::vector<FaultOperation>& journal) {
  std::string out, last;
  int count = 0;
  std::set<std::string> synced;  // the temporary files flushed to the disk
  auto endLine = [&] {
    if (count > 1) out += " x" + std::to_string(count);
    if (count > 0) out += "\n";
    count = 0;
  };
  for (const FaultOperation& operation : journal) {
    if (operation.kind == FaultKind::kSync && operation.result == 0) {
      synced.insert(operation.path);
    } else if (operation.kind == FaultKind::kRename) {
      std::string shown = operation.target;
      std::replace(shown.begin(), shown.end(), '\\', '/');  // a Windows host path
      const std::size_t slash = shown.rfind('/');
      const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
      if (shown.compare(base, 5, "Zenty") == 0) shown = shown.substr(0, base) + "Zenty*";
      shown = (synced.count(operation.path) ? "sync, rename " : "rename ") + shown;
      if (count > 0 && shown == last) {
        ++count;
        continue;
      }
      endLine();
      out += shown;
      last = shown;
      count = 1;
    } else if (operation.kind == FaultKind::kFlushDirectory) {
      endLine();
      out += "flush " + operation.path + "\n";
    } else if (operation.kind == FaultKind::kRemove) {
      for (const char* record : {"Zentary.CMT", "Zentary.LST"}) {
        if (!operation.path.ends_with(record)) continue;
        endLine();
        out += std::string("remove ") + record + "\n";
      }
    }
  }
  endLine();
  return out;
}

struct OrderCase {
  const char* what;
  bool furtherLogs;   // Zentary.NOD names a further log: Zentary.NSZ follows Zentary.SIZ
  bool listsHere;     // the lists go to the current directory
  bool userFileGone;  // the newest users' lists report it, to Zentary.ERR, among the lists
  const char* expected;
};

TEST(DurableRenamesTest, EveryRenameIsFlushedBeforeTheNextThatDependsOnIt) {
  // The commit record goes into place before the data file, whose rename is the commit point;
  // the markers follow, then the record goes.
  const OrderCase cases[] = {
      {"one log", false, false, false,
       "sync, rename Zentary.LST\nflush .\nsync, rename Zentary.CMT\nflush .\n"
       "sync, rename Zentary.DAT\nflush .\nsync, rename Zentary.SIZ\n"
       "sync, rename Zentary.HIS\nflush .\nremove Zentary.CMT\nsync, rename lists/Zenty* "
       "x28\nflush .\nflush lists\n"
       "remove Zentary.LST\n"},
      {"several logs", true, false, false,
       "sync, rename Zentary.LST\nflush .\nsync, rename Zentary.CMT\nflush .\n"
       "sync, rename Zentary.DAT\nflush .\nsync, rename Zentary.SIZ\n"
       "sync, rename Zentary.NSZ\nsync, rename Zentary.HIS\nflush .\nremove Zentary.CMT\n"
       "sync, rename lists/Zenty* x28\nflush .\nflush lists\nremove Zentary.LST\n"},
      {"lists beside the data file", false, true, false,
       "sync, rename Zentary.LST\nflush .\nsync, rename Zentary.CMT\nflush .\n"
       "sync, rename Zentary.DAT\nflush .\nsync, rename Zentary.SIZ\n"
       "sync, rename Zentary.HIS\nflush .\nremove Zentary.CMT\nsync, rename Zenty* x28\nflush "
       ".\nremove Zentary.LST\n"},
      // The error log is the one file renamed without its bytes flushed first: nothing
      // depends on it.
      {"an error logged among the lists", false, false, true,
       "sync, rename Zentary.LST\nflush .\nsync, rename Zentary.CMT\nflush .\n"
       "sync, rename Zentary.DAT\nflush .\nsync, rename Zentary.SIZ\n"
       "sync, rename Zentary.HIS\nflush .\nremove Zentary.CMT\nsync, rename lists/Zenty* "
       "x14\nrename Zentary.ERR\n"
       "sync, rename lists/Zenty*\nrename Zentary.ERR\nsync, rename lists/Zenty* x13\n"
       "flush .\nflush lists\nremove Zentary.LST\n"},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    OptionsRecord options = BoardOptions();
    if (c.listsHere) options.OutputPath = "";
    WriteFile("Zentary.OPT", FormatOptionsFile(options));
    std::filesystem::create_directories("board");
    std::filesystem::create_directories("lists");
    if (!c.userFileGone) WriteFile("board/USERFILE.DAT", BoardUserFile({{"John Smith", 12}}));
    WriteFile("board/ACTIVITY.LOG", GeneratedLog(7, 30, 14));
    if (c.furtherLogs) {
      WriteFile("Zentary.NOD", "board\\NODE2.LOG\r\n");
      WriteFile("board/NODE2.LOG", GeneratedLog(8, 10, 6));
    }

    FaultInjectingFileSystem files(HostFileSystem());
    TestServices t(files);
    const char* argv[] = {"zentary", "--quiet"};
    ASSERT_EQ(ZentaryMain(t.services, 2, argv), 0) << t.console.text();
    EXPECT_EQ(RenamesAndFlushes(files.journal()), c.expected) << t.console.text();
    for (const FaultOperation& operation : files.journal()) {
      EXPECT_EQ(operation.result, 0) << operation.detail << " " << operation.path;
    }
  }
}

// A file system that refuses to flush directories, as some network and FUSE ones do.
class RefusingDirectoryFlushes : public ForwardingFileSystem {
 public:
  RefusingDirectoryFlushes() : ForwardingFileSystem(HostFileSystem()) {}
  int flushes = 0;
  int FlushDirectory(const std::string&) override {
    ++flushes;
    return EINVAL;
  }
};

TEST(DurableRenamesTest, ADirectoryThatCannotBeFlushedIsSaidOnceAndTheRunGoesOn) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", FormatOptionsFile(BoardOptions()));
  std::filesystem::create_directories("board");
  std::filesystem::create_directories("lists");
  WriteFile("board/USERFILE.DAT", BoardUserFile({{"John Smith", 12}}));
  WriteFile("board/ACTIVITY.LOG", GeneratedLog(7, 30, 14));
  RefusingDirectoryFlushes files;
  TestServices t(files);
  const char* argv[] = {"zentary", "--quiet"};
  ASSERT_EQ(ZentaryMain(t.services, 2, argv), 0) << t.console.text();
  // After the record that the lists are due, the commit record, the data file, the marker, the
  // lists and the commit record's removal.
  EXPECT_EQ(files.flushes, 6);
  EXPECT_EQ(t.console.text(),
            "\nZentary - version 2.5\n\nRanked bulletin lists from the board's activity log.\n\n"
            "Reading user file.\nReading activity log and compiling.\nWriting updated user file.\n"
            "The directory of Zentary.LST cannot be flushed to disk; going on without the "
            "flush.\nWriting report files.\nReading user database\nReading user database\n\n"
            "Zentary finished.\n\n");
  EXPECT_EQ(ReadFile("Zentary.SIZ"), std::to_string(GeneratedLog(7, 30, 14).size()) + "\r\n");
  EXPECT_TRUE(FileExists("lists/ZentyTR3.SCR"));
}

}  // namespace
}  // namespace zentary::testing
