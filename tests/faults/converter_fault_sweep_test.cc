// The converters swept over every failing operation: options, data file and resume marker are
// each whole, old or new, and the data file and marker of zentcvt20 belong together.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "convert/convert20_run.h"
#include "convert/convert23_run.h"
#include "support/board_fixture.h"
#include "support/fault_sweep.h"
#include "support/old_files.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

// Says yes to both questions.
class AgreeingScreen : public ConverterScreen {
 public:
  // Drawing does nothing, and each question is answered at once whatever its default, so a sweep
  // can repeat the converter many times without waiting for a key.
  void Clear() override {}
  void WriteLine(std::string_view) override {}
  bool AskYesNo(int, int, std::uint8_t, std::string_view, bool) override { return true; }
  void ShowNote(const std::vector<std::string>&) override {}
};

// The services are built anew around the file system passed in, so the sweep's faults reach the
// converter and no state passes from one run to the next. The result is the converter's exit code.
int RunZentcvt20(FileSystem& files) {
  TestServices t(files);
  const char* argv[] = {"zentcvt20"};
  return Zentcvt20Main(t.services, 1, argv, [] { return std::make_unique<AgreeingScreen>(); });
}

int RunZentcvt23(FileSystem& files) {
  TestServices t(files);
  // The line end has to be typed before the converter starts, as nobody is there to answer while
  // it runs.
  t.console.Type("\n");
  const char* argv[] = {"zentcvt23"};
  return Zentcvt23Main(t.services, 1, argv);
}

TEST(ConverterFaultSweepTest, Zentcvt20LosesNothingWhereverItFails) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", kOptions15File);
  std::string data;
  // Thirty records that all differ: names U0 to U29, numbers 1 to 30, and a last figure falling
  // from 50 to 21. A record lost, doubled or moved therefore changes the file's bytes.
  for (int i = 0; i < 30; ++i) {
    data += Release1Record("U" + std::to_string(i), static_cast<std::uint16_t>(i + 1),
                           static_cast<std::uint16_t>(50 - i));
  }
  WriteFile("Zentary.DAT", data);
  // A marker stands there from the start, so the sweep begins with an old data file and an old
  // marker that belong together.
  WriteFile("Zentary.SIZ", "12\r\n");
  // Taken after the last input file is written, since this is the state the sweep works from.
  Tree before = SnapshotTree();
  // The pair names the two files that must match each other: each being whole is not enough when
  // one is old and the other new. They are replaced by two separate renames, so a stop between
  // these is counted on its own in betweenRenames.
  SweepFigures figures =
      SweepEveryOperation(before, RunZentcvt20, {{"Zentary.DAT", "Zentary.SIZ"}});
  std::cout << "[ sweep    ] zentcvt20: " << figures.operations << " operations, " << figures.faults
            << " faults injected, " << figures.betweenRenames
            << " between the renames of the data file and the marker\n";
}

TEST(ConverterFaultSweepTest, Zentcvt23LosesNothingWhereverItFails) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT",
            "THE BOARD\r\nC:\\WC\r\nC:\\WC\\BULL\\\r\n"
            "ZentaCAL.ASC N 2    25      4\r\nZentaMES.ASC N 2    30      3\r\n"
            "ZentaUPL.ASC N 2    30     20\r\nZentaDNL.ASC N 2    30     -5\r\n"
            "ZentaDOR.ASC N 2    30      2\r\nZentaDRP.ASC N 2    30     -2\r\n"
            "ZentaSEC.ASC N 2    30     -4\r\nZentaNEW.ASC N 2    55      0\r\n"
            "ZentaTOP.ASC N 2    30      0\r\nZentaBOT.ASC N 2    30      0\r\n"
            "ZentaALL.ASC N 2  1000      0\r\nZentaTR1.ASC    15  0  2  3\r\n"
            "ZentaTR2.ASC    15  1  4  8\r\nZentaTR3.ASC    15  5  6  9\r\n"
            "  1 11 12 15 10 14 13\r\nANS\r\nN\r\nC:\\WC\\USERS\r\n");
  Tree before = SnapshotTree();
  // No pair is passed here: the options file is the one file this board has, so there is no second
  // one it must match.
  SweepFigures figures = SweepEveryOperation(before, RunZentcvt23);
  // The figures go into the test log, where a sweep that suddenly covers far fewer operations can
  // be noticed although it passes.
  std::cout << "[ sweep    ] zentcvt23: " << figures.operations << " operations, " << figures.faults
            << " faults injected\n";
}

}  // namespace
}  // namespace zentary::testing
