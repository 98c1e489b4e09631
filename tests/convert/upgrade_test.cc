// The upgrade of a release-1.5x installation: zentcvt20, then zentcvt23, then the current
// programs read the result and the compiler counts only the calls that came after it.

#include <filesystem>

#include <gtest/gtest.h>

#include "compiler/compiler_run.h"
#include "convert/convert20_run.h"
#include "convert/convert23_run.h"
#include "shared/options.h"
#include "shared/user_table.h"
#include "support/old_files.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::FileExists;
using testing::kOptions15File;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WithLine;
using testing::WriteFile;

class YesScreen : public ConverterScreen {
 public:
  void Clear() override {}
  void WriteLine(std::string_view) override {}
  bool AskYesNo(int, int, std::uint8_t, std::string_view, bool) override { return true; }
  void ShowNote(const std::vector<std::string>&) override {}
};

std::string Call(const std::string& name, int userNumber) {
  return "--------------------\r\n 14:02 " + name + " [2] 2400 BAUD\r\n Prompted user number  " +
         std::to_string(userNumber) + ".\r\n Logged off normally\r\n";
}

std::string Record(const std::string& name, std::uint16_t userNumber, std::uint16_t calls) {
  UserStatRecord user;
  user.Name = name;
  user.UserNumber = userNumber;
  user.Calls = calls;
  return EncodeDiskUserRecord(user);
}

TEST(UpgradeTest, Release15InstallationReadByTheCurrentPrograms) {
  ScratchDirectory dir;
  std::filesystem::create_directory("LOGS");
  std::filesystem::create_directory("OUT");
  WriteFile("Zentary.OPT", WithLine(WithLine(kOptions15File, 2, "LOGS"), 3, "OUT"));
  WriteFile("Zentary.DAT", Record("ANNIE", 17, 9) + Record("BOBBY", 3, 8));
  std::string oldLog = Call("ANNIE", 17) + Call("BOBBY", 3);
  WriteFile("LOGS/ACTIVITY.LOG", oldLog);

  TestServices t;
  YesScreen screen;
  RunConverter20(t.services, screen);
  EXPECT_EQ(ReadFile("Zentary.SIZ"), std::to_string(oldLog.size()) + "\r\n");
  t.console.Type("\n");
  RunConverter23(t.services);
  EXPECT_EQ(ReadFile("Zentary.OPT").substr(0, 5), "230\r\n");

  // What zentinst loads at its start.
  OptionsRecord options;
  LoadOptions(t.services, options);
  EXPECT_EQ(options.Version, 230);
  EXPECT_EQ(options.BoardName, "THE BOARD");
  EXPECT_EQ(options.ActivityLogPath, "LOGS\\");
  EXPECT_EQ(options.OutputPath, "OUT\\");
  EXPECT_EQ(options.Lists[kCallers].FileName, "ZentaCAL");
  EXPECT_EQ(options.Lists[kCallers].Number, 25);
  EXPECT_EQ(options.Lists[kNewestUsers].Number, 40);
  EXPECT_EQ(options.Triples[2].Categories[2], 10);
  EXPECT_EQ(options.AnsiExtension, "");
  UserTable users;
  LoadUserTable(t.services, users);
  ASSERT_EQ(users.UserCount(), 2);
  EXPECT_FALSE(users[1].Include);  // user 17 was excluded in release 1.5x
  EXPECT_TRUE(users[2].Include);

  // The compiler counts the new call only and writes the plain lists under their base names.
  WriteFile("LOGS/ACTIVITY.LOG", oldLog + Call("BOBBY", 3) + Call("BOBBY", 3));
  t.console.Reset();
  RunCompiler(t.services);
  LoadUserTable(t.services, users);
  EXPECT_EQ(users[1].Name, "BOBBY" + std::string(15, ' '));
  EXPECT_EQ(users[1].Calls, 10);
  EXPECT_EQ(users[2].Calls, 9);
  EXPECT_TRUE(FileExists("OUT/ZentaCAL.ASC"));
  EXPECT_TRUE(FileExists("OUT/ZentaTR1.ASC"));
  EXPECT_FALSE(FileExists("OUT/ZentaCAL."));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("OUT"),
                          std::filesystem::directory_iterator()),
            14);  // eleven lists and three triple lists, no colour files
}

}  // namespace
}  // namespace zentary
