// The period bulletin requests Zentary.PER as ReadPeriodRequests reads them. Any text gives
// bulletins within their ranges (a known list, 1 to 1500 places, or 1 to the calls the
// history keeps for the last callers, a base name without blanks), each other line reported.

#include <string>

#include "fuzz_scratch.h"
#include "lists/period_requests.h"
#include "shared/history.h"
#include "shared/options.h"

using namespace zentary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput(kPeriodRequestsFileName, data, size);
  fuzz::FuzzServices fuzz;
  for (const PeriodBulletin& bulletin : ReadPeriodRequests(fuzz.services)) {
    fuzz::Require(!bulletin.baseName.empty() &&
                      bulletin.baseName.find_first_of(" \t\r\n") == std::string::npos,
                  "a base name empty or with a blank");
    fuzz::Require(bulletin.places >= 1, "no places");
    if (bulletin.lastCalls) {
      fuzz::Require(bulletin.places <= static_cast<int>(kLastCallsKept),
                    "more last callers than the history keeps");
    } else {
      fuzz::Require(bulletin.places <= 1500, "more than 1500 places");
      fuzz::Require(bulletin.listId >= kCallers && bulletin.listId <= kBestUsers,
                    "an unknown list");
    }
  }
  return 0;
}
