// The period bulletin requests Zentary.PER as ReadPeriodRequests reads them. Any text gives
// bulletins within their ranges (a known list, 1 to 1500 places, or 1 to the calls the
// history keeps for the last callers, or a template of a plain file name), each under a DOS
// base name of its own that is no list's of the options, at most the stated number of them;
// each other line reported.

#include <set>
#include <string>

#include "fuzz_scratch.h"
#include "lists/period_requests.h"
#include "shared/board_file_names.h"
#include "shared/history.h"
#include "shared/options.h"
#include "text/text.h"

using namespace zentary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput(kPeriodRequestsFileName, data, size);
  fuzz::FuzzServices fuzz;
  const OptionsRecord options = DefaultOptions();
  const std::vector<PeriodBulletin> bulletins = ReadPeriodRequests(fuzz.services, options);
  fuzz::Require(bulletins.size() <= kPeriodRequestsLimit, "more bulletins than the limit");
  std::set<std::string> names;
  for (const PeriodBulletin& bulletin : bulletins) {
    fuzz::Require(!BaseNameFault(bulletin.baseName), "a name that is no DOS base name");
    fuzz::Require(names.insert(UpperCaseAscii(bulletin.baseName)).second, "a name taken twice");
    for (const ListSettings& list : options.Lists) {
      fuzz::Require(UpperCaseAscii(list.FileName) != UpperCaseAscii(bulletin.baseName),
                    "the name of a list of the options");
    }
    if (!bulletin.templateFile.empty()) {
      fuzz::Require(!PlainFileNameFault(bulletin.templateFile), "a template's name with a path");
      continue;
    }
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
