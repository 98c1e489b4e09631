#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

TEST(ZentaryArgumentsTest, HelpAndVersionTouchNoFileAndOtherArgumentsAreRefused) {
  ScratchDirectory dir;
  ProgramResult help = RunProgram(ZENTARY_PROGRAM, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: zentary"), std::string::npos);
  ProgramResult version = RunProgram(ZENTARY_PROGRAM, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "zentary version 2.5\n");
  ProgramResult other = RunProgram(ZENTARY_PROGRAM, {"/x"});
  EXPECT_EQ(other.exitCode, 2);
  EXPECT_EQ(other.out, "");
  EXPECT_NE(other.err.find("takes no arguments"), std::string::npos);
  EXPECT_EQ(ListDirectory(), "");
}

}  // namespace
}  // namespace zentary::testing
