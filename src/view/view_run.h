#pragma once
// One run of zentview: list files shown in the terminal, one written as an HTML page, the
// board's enabled lists written as a web site, or the board's figures as JSON.

#include <string>
#include <vector>

#include "platform/services.h"
#include "view/colour_choice.h"

namespace zentary {

struct ViewRequest {
  enum class Mode { kTerminal, kHtml, kSite, kJson };
  Mode mode = Mode::kTerminal;
  std::vector<std::string> files;
  bool clear = false;                         // honour the files' screen clear (on a terminal only)
  ColourChoice colour = ColourChoice::kAuto;  // --color
  std::string output;                         // --html: the page's file; empty for standard output
  std::string siteDirectory;                  // --site
  bool replaceSite = false;  // --replace-site: also a site that another board directory wrote
  std::string optionsFile = "Zentary.OPT";
  bool optionsGiven = false;  // --options named the file, which must then exist (--site,
                              // --json)
};

// Runs zentview with its arguments and returns the exit code: 0, 2 for arguments it does not
// take (a line on standard error), or the run-time error report's number.
int ZentviewMain(Services& services, int argc, const char* const* argv);

// The run itself; throws RunError when a file operation fails.
void RunView(Services& services, const ViewRequest& request);

}  // namespace zentary
