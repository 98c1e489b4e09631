#pragma once
// The board's bulletins as a web site: a page for every list the options file enables, the
// board's figures as data (stats.json) and an index that sums them up and links the pages by
// their titles.

#include <string>

#include "platform/services.h"

namespace zentary {

// Thrown by WriteSite where neither the options file nor the data file beside it stands (in
// `directory`, "" for the current one): no board to write a site of, and the site is left as
// it was.
struct NoBoardFound {
  std::string directory;
};

// Renders every enabled single and triple list (the colour files when the options write them,
// else the plain files) into `directory` as <base name>.html, then writes stats.json and
// index.html, whose summary of the data file beside the options file stands above the links.
// A page name that is taken, whatever its case (index.html, or another list's page), gets a
// "_" after the base name until it is free. Every page is written under the exact name the
// index links, and a file whose name differs from it only in case is removed.
// The list files are found as zentary writes them, an output directory that is not absolute
// taken from the directory of `optionsFile`. A list not written yet is left out with a line on
// standard error. Every page replaces the old one only when it is complete. The site's
// directory is a SiteDirectory (site_directory.h) while the pages are written: a missing one
// made, runs on one site in turn, the leftovers of runs that ended removed, and a site
// written from another board directory refused (SiteOfAnotherBoard) unless
// `replaceOtherBoards`. Where neither the options file nor the data file stands, NoBoardFound is
// thrown before anything is written. A missing options file means the defaults, as for zentary,
// unless `optionsRequired`; then, like a failed read or write, it is the run-time error
// report. A missing data file is "no data yet"; one that is not whole records is the run-time
// error report before any page is replaced. No file of the board is written.
void WriteSite(Services& services, const std::string& directory, const std::string& optionsFile,
               bool optionsRequired, bool replaceOtherBoards = false);

// The board's figures as stats.json holds them, the options found as for WriteSite.
std::string SiteStatsJson(Services& services, const std::string& optionsFile, bool optionsRequired);

}  // namespace zentary
