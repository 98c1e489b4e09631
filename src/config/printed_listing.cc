#include "config/printed_listing.h"

#include <cstdint>
#include <initializer_list>

#include "shared/error_log.h"
#include "text/text.h"

namespace zentary {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr char kFormFeed = '\f';
constexpr std::uint8_t kReadyStatus = kPrinterNotBusy | kPrinterSelected;

std::string Counter(std::uint16_t value) { return PadLeft(std::to_string(value), 6); }

}  // namespace

std::string ListingHeadingLine() {
  std::string line = "Number  Name" + PadLeft("Include", 17);
  for (const char* heading : {"Calls", "Mess.", "Upl.", "Downl", "Doors", "Drops", "Sec."}) {
    line += PadLeft(heading, 6);
  }
  return line;
}

std::string ListingUserLine(const UserStatRecord& user) {
  // A control character in a name would move the print head or start a new page.
  std::string line = PadRight(BlankControls(Cut(user.Name, kUserNameLength)), kUserNameLength);
  line += user.Include ? " Y " : " N ";
  for (std::uint16_t value : {user.Calls, user.Messages, user.Uploads, user.Downloads,
                              user.DoorsOpened, user.CarrierDrops, user.SecurityViolations}) {
    line += Counter(value);
  }
  return line;
}

bool PrinterReady(Printer& printer) { return printer.Status() == kReadyStatus; }

void WaitForPrinter(InstallState& state, Printer& printer) {
  if (PrinterReady(printer)) return;
  Screen& screen = state.screen;
  SoundAlarm(state.services);
  screen.MoveCursor(24, 1);
  screen.Write("Printer is not ready! (Ctrl-Break to Exit)");
  while (!PrinterReady(printer)) {
    // KeyPressed throws BreakRequest for the break key; any other key is read and dropped,
    // so that a key typed meanwhile cannot hide a later break key.
    while (screen.KeyPressed()) screen.ReadKey();
    printer.Pause();
  }
}

void PrintUserListingOn(InstallState& state, Printer& printer) {
  WaitForPrinter(state, printer);
  const UserTable& users = state.users;
  for (int i = 1; i <= users.UserCount(); ++i) {
    if (i % kListingUsersPerPage == 1) {
      WaitForPrinter(state, printer);
      if (i > 1) printer.Write(std::string(1, kFormFeed));
      printer.Write(ListingHeadingLine() + kLineEnd + kLineEnd);
    }
    printer.Write(ListingUserLine(users[i]) + kLineEnd + kLineEnd);
  }
  printer.Write(std::string(1, kFormFeed) + kLineEnd);
  printer.EndJob();
}

}  // namespace zentary
