#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/run_error.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

TEST(PrinterStatusTest, PortRegisterMapsOntoTheBiosStatusByte) {
  struct Case {
    int portRegister;
    std::uint8_t status;
  };
  for (const Case& c : {Case{0xD8, 0x90},     // idle: not busy, selected, no fault
                        Case{0x58, 0x10},     // busy
                        Case{0xF8, 0xB0},     // out of paper
                        Case{0xD0, 0x98},     // fault line low: input/output error
                        Case{0x98, 0xD0},     // acknowledge pulse
                        Case{0xDF, 0x90}}) {  // the low bits of the register do not count
    EXPECT_EQ(StatusFromPortRegister(c.portRegister), c.status) << std::hex << c.portRegister;
  }
}

// The host printer with PATH set to a scratch directory alone that may hold a spooler
// script (so the scripts name their own commands in full).
class SpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    struct stat st;
    if (::stat("/dev/lp0", &st) == 0) GTEST_SKIP() << "this machine has a parallel port";
    if (const char* path = std::getenv("PATH")) savedPath_ = path;
    ASSERT_EQ(::mkdir("bin", 0755), 0);
  }
  void TearDown() override {
    if (savedPath_) {
      ::setenv("PATH", savedPath_->c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
  }
  void InstallSpooler(const std::string& name, const std::string& body) {
    WriteFile("bin/" + name, "#!/bin/sh\n" + body + "\n");
    ASSERT_EQ(::chmod(("bin/" + name).c_str(), 0755), 0);
  }
  void UsePath(const std::string& path) { ::setenv("PATH", path.c_str(), 1); }

  ScratchDirectory dir;
  std::optional<std::string> savedPath_;
};

TEST_F(SpoolerTest, TheJobReachesTheSpoolerAsUtf8OnItsStandardInput) {
  InstallSpooler("lpr", "/bin/cat > '" + dir.path() + "/job'; echo queued");
  UsePath(dir.path() + "/bin");
  Printer& printer = HostPrinter();
  EXPECT_EQ(printer.Status(), 0x90);
  printer.Write("M\x81ller\r\n");
  printer.Write("\xC9\xCD\f\r\n");
  EXPECT_FALSE(FileExists("job"));  // the spooler gets the whole job at its end
  printer.EndJob();
  EXPECT_EQ(ReadFile("job"), "M\xC3\xBCller\r\n\xE2\x95\x94\xE2\x95\x90\f\r\n");
}

TEST_F(SpoolerTest, LpComesBeforeLprAndAFailingSpoolerIsADeviceWriteFault) {
  InstallSpooler("lp", "/bin/cat >/dev/null; exit 1");
  InstallSpooler("lpr", "/bin/cat > '" + dir.path() + "/job'");
  UsePath(dir.path() + "/bin");
  Printer& printer = HostPrinter();
  printer.Write("x\r\n");
  try {
    printer.EndJob();
    FAIL() << "a failing spooler must be reported";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), 160);
    EXPECT_EQ(std::string(error.what()).rfind("Runtime error 160: device write fault: ", 0), 0u);
  }
  EXPECT_FALSE(FileExists("job"));
}

TEST_F(SpoolerTest, WithoutASpoolerOnAnAbsolutePathThePrinterIsNotReady) {
  InstallSpooler("lp", "cat > job");
  UsePath("bin:.:");  // relative entries are never searched
  EXPECT_NE(HostPrinter().Status(), 0x90);
  UsePath(dir.path());
  EXPECT_NE(HostPrinter().Status(), 0x90);
}

}  // namespace
}  // namespace zentary::testing
