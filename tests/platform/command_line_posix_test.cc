#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentary {
namespace {

// On POSIX every argument is a name as it stands: a quote and "/?" too.
TEST(CommandLineTest, EveryArgumentPassesAsItIs) {
  const char* argv[] = {"zentview", "--site", "site dir\"", "/?", "a b"};
  const CommandLine line(5, argv);
  ASSERT_EQ(line.argc(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::string(line.argv()[i]), argv[i]);
  EXPECT_EQ(line.argv()[5], nullptr);
}

}  // namespace
}  // namespace zentary
