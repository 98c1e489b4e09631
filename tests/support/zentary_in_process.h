#pragma once
// zentary run in-process on the board in the current directory, for the tests of whole runs.

#include <gtest/gtest.h>

#include <string>

#include "compiler/compiler_run.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {

// Runs zentary without arguments, expects a normal end and returns what it showed.
inline std::string RunZentary() {
  TestServices t;
  const char* argv[] = {"zentary"};
  EXPECT_EQ(ZentaryMain(t.services, 1, argv), 0) << t.console.text();
  return t.console.text();
}

}  // namespace zentary::testing
