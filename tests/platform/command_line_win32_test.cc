#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentary {
namespace {

// The arguments of a CommandLine made of `argv` (the program's name first).
std::vector<std::string> Read(std::vector<const char*> argv) {
  const CommandLine line(static_cast<int>(argv.size()), argv.data());
  return std::vector<std::string>(line.argv() + 1, line.argv() + line.argc());
}

// The arguments as the C run-time library hands them over for lines typed in cmd.exe, and what
// the programs read: a folder quoted with its closing backslash is that folder.
TEST(CommandLineTest, AQuotedFolderEndingInABackslashIsThatFolder) {
  using V = std::vector<std::string>;
  // zentview.exe --site "C:\T\site dir\"
  EXPECT_EQ(Read({"zentview", "--site", "C:\\T\\site dir\""}), (V{"--site", "C:\\T\\site dir\\"}));
  // zentview.exe --site "C:\T\site dir\" --options C:\T\Zentary.OPT
  EXPECT_EQ(Read({"zentview", "--site", "C:\\T\\site dir\" --options C:\\T\\Zentary.OPT"}),
            (V{"--site", "C:\\T\\site dir\\", "--options", "C:\\T\\Zentary.OPT"}));
  // Unquoted and plain arguments pass as they are; "/?" asks for help.
  EXPECT_EQ(Read({"zentary", "C:\\T\\", "--quiet", "/?"}), (V{"C:\\T\\", "--quiet", "--help"}));
  EXPECT_EQ(Read({"zentview"}), V{});
}

}  // namespace
}  // namespace zentary
