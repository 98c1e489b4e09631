#include "view/site.h"

#include <optional>
#include <set>
#include <vector>

#include "lists/list_layout.h"
#include "lists/period_requests.h"
#include "platform/input_file.h"
#include "platform/output_file.h"
#include "platform/run_error.h"
#include "shared/options.h"
#include "shared/user_table.h"
#include "text/text.h"
#include "view/board_stats.h"
#include "view/html_page.h"
#include "view/html_render.h"
#include "view/requested_bulletins.h"
#include "view/screen_file.h"
#include "view/screen_title.h"
#include "view/site_directory.h"
#include "view/stats_json.h"
#include "view/summary_page.h"

namespace zentary {

namespace {

constexpr const char* kIndexPage = "index.html";
constexpr const char* kStatsFile = "stats.json";

struct SitePage {
  std::string listFile;  // as the options name it
  std::string pageName;  // <base name>.html
  std::string title;     // code page 437
};

bool IsAbsolute(const std::string& path) {
  return (!path.empty() && (path[0] == '/' || path[0] == '\\')) ||
         (path.size() >= 2 && path[1] == ':');
}

// The directory part of a file name, with its separator ("" for a bare name).
std::string DirectoryOf(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string Joined(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory.back() == '/' || directory.back() == '\\') {
    return directory + name;
  }
  // The host's own separator: the name is the one the messages show.
  return directory + HostPathSeparator() + name;
}

// A name as a key that ignores case, since the board's file names do and a page directory on
// Windows does.
std::string CaseKey(const std::string& name) { return UpperCaseAscii(name); }

// A base name from the options as a page name: letters, digits, "-" and "_" kept, anything
// else (a path separator, a dot, a blank) made "_", so a page stays in its directory. A name
// already `taken` (index.html above all, in any case) gets a "_" more until it is free, so
// that no page replaces another.
std::string PageName(const std::string& baseName, std::set<std::string>& taken) {
  std::string name;
  for (char c : baseName) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    name.push_back(plain ? c : '_');
  }
  if (name.empty()) name = "list";
  while (!taken.insert(CaseKey(name + ".html")).second) name += '_';
  return name + ".html";
}

// The summary of the board's figures, then the links to the pages by title.
// The links to `pages` under `heading`.
std::string PageLinks(const std::string& heading, const std::vector<SitePage>& pages) {
  std::string out = "<h2>" + heading + "</h2>\n<ul>\n";
  for (const SitePage& page : pages) {
    out +=
        "<li><a href=\"" + HtmlText(page.pageName) + "\">" + HtmlText(page.title) + "</a></li>\n";
  }
  return out + "</ul>\n";
}

std::string IndexPage(const OptionsRecord& options, const BoardStats& stats,
                      const std::vector<SitePage>& lists, const std::vector<SitePage>& bulletins) {
  const std::string title = stats.boardName.empty() ? "Bulletins" : stats.boardName + " bulletins";
  // The summary's heading is the page's one main heading; the links are a part of it.
  std::string body = SummaryMarkup(stats, options) + PageLinks("The lists", lists);
  if (!bulletins.empty()) body += PageLinks("The period bulletins", bulletins);
  if (lists.empty() && bulletins.empty()) body += "<p>No bulletin has been written yet.</p>\n";
  body += std::string("<p>The figures as data: <a href=\"") + kStatsFile +
          "\" type=\"application/json\">" + kStatsFile + "</a></p>\n";
  return HtmlPage(title,
                  "h1{font-size:1.25em;color:#ff5}\nh2{font-size:1.1em;color:#ff5}\n"
                  "li{margin:.25em 0}\n" +
                      SummaryStyles(options),
                  body);
}

// The options file named, or the defaults when it is missing and was not named. What the
// options file gives to warn of is said on standard error: zentview writes no file of the
// board, the error log neither.
OptionsRecord LoadSiteOptions(Services& services, const std::string& optionsFile,
                              bool optionsRequired) {
  if (optionsRequired && !OrdinaryFileExists(services.files, optionsFile)) {
    ThrowRunError(kFileNotFound, optionsFile);
  }
  OptionsRecord options;
  for (const std::string& message : ReadOptions(services, options, optionsFile)) {
    services.console.WriteError("zentview: " + optionsFile + ": " + message + "\n");
  }
  return options;
}

// Removes the files whose names differ from a page's name only in case (INDEX.HTML from an
// earlier copy beside index.html): a web server on a case-sensitive file system would serve
// them under names that no link holds. Where the file system ignores case, the page is the one
// file of its name and nothing is removed.
void RemoveCaseVariants(FileSystem& files, const std::string& directory,
                        const std::set<std::string>& written) {
  const std::string hostDirectory = files.Resolve(directory);
  std::vector<std::string> names;
  if (files.ListDirectory(hostDirectory, &names) != 0) return;
  const std::set<std::string> present(names.begin(), names.end());
  std::set<std::string> writtenKeys;
  for (const std::string& name : written) writtenKeys.insert(CaseKey(name));
  for (const std::string& name : names) {
    if (written.count(name) != 0 || writtenKeys.count(CaseKey(name)) == 0) continue;
    // Only beside the page written under its exact name.
    bool besideThePage = false;
    for (const std::string& page : written) {
      if (CaseKey(page) == CaseKey(name) && present.count(page) != 0) besideThePage = true;
    }
    const std::string path = Joined(hostDirectory, name);
    if (besideThePage && files.Kind(path) == FileKind::kRegular) files.Remove(path);
  }
}

// The board's data file, beside its options file.
std::string DataFileBeside(const std::string& optionsFile) {
  return DirectoryOf(optionsFile) + kDataFileName;
}

void WritePage(Services& services, const std::string& name, const std::string& html) {
  // Not flushed before its rename: nothing is removed or counted once the pages are in place,
  // and a page that a power cut left short is written whole by the next --site run.
  OutputFile file(services, name, Durability::kOrdinary, TargetName::kExact);
  file.Write(html);
  file.Commit();
}

}  // namespace

void WriteSite(Services& services, const std::string& directory, const std::string& optionsFile,
               bool optionsRequired, bool replaceOtherBoards) {
  // A directory without a board (a cron line without its cd) would blank the site.
  const std::string dataFile = DataFileBeside(optionsFile);
  if (!optionsRequired && !OrdinaryFileExists(services.files, optionsFile) &&
      !OrdinaryFileExists(services.files, dataFile)) {
    throw NoBoardFound{DirectoryOf(optionsFile)};
  }
  const OptionsRecord options = LoadSiteOptions(services, optionsFile, optionsRequired);
  // Read before any page is written: a data file that is not whole records replaces nothing.
  const BoardStats stats = GatherBoardStats(services, options, dataFile);
  const std::string& extension =
      TrimControls(options.AnsiExtension).empty() ? options.AsciiExtension : options.AnsiExtension;
  const std::string boardDirectory = IsAbsolute(options.OutputPath) ? std::string()
                                                                    : DirectoryOf(optionsFile);

  struct Wanted {
    std::string baseName;
    bool triple;
    bool periodBulletin;
  };
  std::vector<Wanted> wanted;
  for (const ListSettings& list : options.Lists) {
    if (list.Number != 0) wanted.push_back({list.FileName, false, false});
  }
  for (const TripleSettings& triple : options.Triples) {
    if (triple.Number != 0) wanted.push_back({triple.FileName, true, false});
  }
  // Whatever Zentary.PER asks for, zentary writes as it writes a list.
  for (const std::string& baseName :
       RequestedBulletins(services.files, DirectoryOf(optionsFile) + kPeriodRequestsFileName)) {
    wanted.push_back({baseName, false, true});
  }

  const SiteDirectory site(services, directory, DirectoryOf(optionsFile), replaceOtherBoards);
  std::vector<SitePage> lists;
  std::vector<SitePage> bulletins;
  std::set<std::string> written = {kStatsFile, kIndexPage};
  std::set<std::string> done;
  std::set<std::string> taken = {CaseKey(kIndexPage)};
  for (const auto& [baseName, triple, periodBulletin] : wanted) {
    SitePage page;
    page.listFile = boardDirectory + ListFileName(options, baseName, extension);
    // Two lists of one file name, in any case, share their file, as zentary writes them.
    if (!done.insert(CaseKey(page.listFile)).second) continue;
    page.pageName = PageName(baseName, taken);
    if (!OrdinaryFileExists(services.files, page.listFile)) {
      services.console.WriteError("zentview: left out " + page.listFile + ", not written yet\n");
      continue;
    }
    const ScreenGrid screen = ReadScreenFile(services, page.listFile);
    page.title = ScreenTitle(screen);
    if (page.title.empty()) page.title = BaseName(page.listFile);
    WritePage(services, Joined(directory, page.pageName),
              RenderHtml(screen, page.title, kIndexPage));
    written.insert(page.pageName);
    // The triple lists share one title; their columns tell them apart in the index.
    const std::string columns = triple ? ScreenColumnTitles(screen) : std::string();
    if (!columns.empty()) page.title += ": " + columns;
    (periodBulletin ? bulletins : lists).push_back(page);
  }
  WritePage(services, Joined(directory, kStatsFile), StatsJson(stats));
  WritePage(services, Joined(directory, kIndexPage), IndexPage(options, stats, lists, bulletins));
  RemoveCaseVariants(services.files, directory, written);
}

std::string SiteStatsJson(Services& services, const std::string& optionsFile,
                          bool optionsRequired) {
  const OptionsRecord options = LoadSiteOptions(services, optionsFile, optionsRequired);
  return StatsJson(GatherBoardStats(services, options, DataFileBeside(optionsFile)));
}

}  // namespace zentary
