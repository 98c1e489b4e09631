/*
 * Checks the printed user listing byte for byte, along with the status test that guards it. The
 * fixture fills the user table and builds the expected page text on its own, while a fake printer
 * feeds status bytes to the listing and collects what it sends. The last tests make the printer
 * unready and follow the wait until the status clears or the break key ends it.
 */
#include "config/printed_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/printer.h"
#include "support/fake_printer.h"
#include "support/install_fixture.h"

namespace zentary::testing {
namespace {

constexpr const char* kHeading =
    "Number  Name          Include Calls Mess.  Upl. Downl Doors Drops  Sec.";

class PrintedListingTest : public InstallFixture {
 protected:
  // Users "USER 1" to "USER n", user k with k calls.
  void AddUsers(int n) {
    // Calls rise with k and the pages are expected in this same order, so the listing has to keep
    // the order of the table.
    for (int k = 1; k <= n; ++k) {
      UserStatRecord user;
      user.Name = "USER " + std::to_string(k);
      user.Calls = static_cast<std::uint16_t>(k);
      user.Include = true;
      state.users.Append(user);
    }
  }
  static std::string Page(int from, int to) {
    std::string page = std::string(kHeading) + "\r\n\r\n";
    for (int k = from; k <= to; ++k) {
      std::string name = "USER " + std::to_string(k);
      std::string calls = std::to_string(k);
      // A line has 65 characters: the name filled to 20, three for the include letter and its
      // blanks, and seven counters of six. "USER 7" gets 14 blanks.
      page += name + std::string(20 - name.size(), ' ') + " Y " +
              std::string(6 - calls.size(), ' ') + calls +
              "     0     0     0     0     0     0\r\n\r\n";
    }
    return page;
  }
  FakePrinter printer;
};

TEST_F(PrintedListingTest, LinesHoldTheNameIncludeAndTheSevenCounters) {
  EXPECT_EQ(ListingHeadingLine(), kHeading);
  EXPECT_EQ(ListingHeadingLine().size(), 71u);
  UserStatRecord user;
  user.Name = "JOHN\x0cSMITH\x1b[2J";  // control characters print as blanks
  // This value and the 40000 below exceed 32767, so a counter printed as a signed 16-bit number
  // would fail here.
  user.Calls = 65535;
  user.Messages = 1;
  user.Uploads = 2;
  user.Downloads = 3;
  user.DoorsOpened = 4;
  user.CarrierDrops = 40000;
  user.SecurityViolations = 6;
  EXPECT_EQ(ListingUserLine(user),
            "JOHN SMITH [2J       N  65535     1     2     3     4 40000     6");
  EXPECT_EQ(ListingUserLine(user).size(), 65u);
}

TEST_F(PrintedListingTest, PagesOfThirtyUsers) {
  struct Case {
    int users;
    std::string bytes;
  };
  // Exactly 30 users must not start an empty second page. For 31 users the status is read 1 + 60 /
  // 30 = 3 times.
  for (const Case& c :
       {Case{0, "\f\r\n"}, Case{1, Page(1, 1) + "\f\r\n"}, Case{30, Page(1, 30) + "\f\r\n"},
        Case{31, Page(1, 30) + "\f" + Page(31, 31) + "\f\r\n"},
        Case{61, Page(1, 30) + "\f" + Page(31, 60) + "\f" + Page(61, 61) + "\f\r\n"}}) {
    state.users.Clear();
    AddUsers(c.users);
    FakePrinter fresh;
    PrintUserListingOn(state, fresh);
    EXPECT_EQ(fresh.text(), c.bytes) << c.users << " users";
    EXPECT_EQ(fresh.jobs(), 1);
    // The status is read before the listing and before every page.
    EXPECT_EQ(fresh.readings(), 1 + (c.users + 29) / 30) << c.users << " users";
  }
  EXPECT_EQ(alarm.tones(), 0);
}

TEST_F(PrintedListingTest, ReadyMeansExactlyNotBusyAndSelected) {
  struct Case {
    std::uint8_t status;
    bool ready;
  };
  // Apart from 0x00, each refused status differs from 0x90 in a single bit, so one extra bit is
  // enough to make the printer unready.
  for (const Case& c :
       {Case{0x90, true}, Case{0x98, false}, Case{0xB0, false}, Case{0x10, false},
        Case{0x80, false}, Case{0xD0, false}, Case{0x91, false}, Case{0x00, false}}) {
    FakePrinter p(c.status);
    EXPECT_EQ(PrinterReady(p), c.ready) << std::hex << int{c.status};
  }
}

TEST_F(PrintedListingTest, WaitsWithAMessageWhileThePrinterIsNotReady) {
  AddUsers(31);
  // Ready for the first tests, then out of paper before the second page, then ready again.
  printer.SetStatuses({0x90, 0x90, 0xB0, 0xB0, 0xB0, 0x90});
  PrintUserListingOn(state, printer);
  EXPECT_EQ(printer.text(), Page(1, 30) + "\f" + Page(31, 31) + "\f\r\n");
  EXPECT_EQ(alarm.tones(), 1);
  // Three unready readings lead to one alarm and two pauses.
  EXPECT_EQ(printer.pauses(), 2);
  EXPECT_EQ(screen.image().TextAt(24, 1, 42), "Printer is not ready! (Ctrl-Break to Exit)");
}

TEST_F(PrintedListingTest, TheBreakKeyEndsTheWait) {
  AddUsers(3);
  printer.SetStatuses({0x98});
  // A key typed first is dropped; the break key after it still ends the wait.
  Type({'x', kKeyBreak});
  EXPECT_THROW(PrintUserListingOn(state, printer), BreakRequest);
  EXPECT_EQ(printer.text(), "");
  EXPECT_EQ(alarm.tones(), 1);
}

}  // namespace
}  // namespace zentary::testing
