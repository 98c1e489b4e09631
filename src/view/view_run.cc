#include "view/view_run.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/output_file.h"
#include "platform/system_words.h"
#include "shared/options.h"
#include "shared/program_arguments.h"
#include "view/html_render.h"
#include "view/screen_file.h"
#include "view/screen_title.h"
#include "view/site.h"
#include "view/site_directory.h"
#include "view/terminal_render.h"

namespace zentary {

namespace {

// The help text after the line of FILE..., whose encoding is the system's (see Usage).
constexpr const char* kUsageRest =
    "                 (\"-\" for standard input)\n"
    "  --color=WHEN   colours: auto (on a terminal, unless NO_COLOR is set), always\n"
    "                 or never\n"
    "  --clear        let a colour file clear the screen first (on a terminal only)\n"
    "  --html FILE    the file as one self-contained HTML page, on standard output or\n"
    "  -o OUT.html    into OUT.html\n"
    "  --site DIR     every list the options file enables as a page in DIR, and an\n"
    "                 index.html that sums up the board's figures and links them,\n"
    "                 and the figures as data in stats.json; a site that another\n"
    "                 board directory wrote is refused\n"
    "  --replace-site a site of another board directory is replaced too\n"
    "  --json         the board's figures as JSON (as stats.json) on standard output\n"
    "  --options OPT  the options file of --site and --json (default: Zentary.OPT)\n"
    "  -h, --help     this text\n"
    "  --version      the version\n"
    "Standard output holds only the view, the page or the JSON; warnings and\n"
    "run-time errors go to standard error.\n";

std::string Usage() {
  return std::string(
             "Usage: zentview [--color=WHEN] [--clear] FILE...\n"
             "       zentview --html FILE [-o OUT.html]\n"
             "       zentview --site DIR [--options Zentary.OPT] [--replace-site]\n"
             "       zentview --json [--options Zentary.OPT]\n"
             "Shows Zentary's bulletin lists (plain or colour) as a caller's 80-column ANSI\n"
             "terminal shows them.\n"
             "  FILE...        each file on this terminal in the PC's colours, ") +
         TerminalTextEncoding() + "\n" + kUsageRest;
}

std::optional<std::string> ParseArguments(int argc, const char* const* argv, ViewRequest& request,
                                          bool& help, bool& version) {
  bool html = false;
  bool json = false;
  bool endOfOptions = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string& into) -> bool {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (endOfOptions || arg.empty() || arg[0] != '-' || arg == "-") {
      request.files.emplace_back(arg);
    } else if (arg == "--") {
      endOfOptions = true;
    } else if (arg == "-h" || arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--color" || arg.starts_with("--color=")) {
      const std::optional<ColourChoice> choice =
          arg == "--color" ? ColourChoice::kAlways : ParseColourChoice(arg.substr(8));
      if (!choice) return "--color takes auto, always or never";
      request.colour = *choice;
    } else if (arg == "--clear") {
      request.clear = true;
    } else if (arg == "--html") {
      html = true;
    } else if (arg == "-o" || arg == "--output") {
      if (!value(request.output) || request.output.empty()) return "-o needs a file name";
    } else if (arg == "--site") {
      if (!value(request.siteDirectory) || request.siteDirectory.empty()) {
        return "--site needs a directory";
      }
      request.mode = ViewRequest::Mode::kSite;
    } else if (arg == "--replace-site") {
      request.replaceSite = true;
    } else if (arg == "--json") {
      json = true;
    } else if (arg == "--options") {
      if (!value(request.optionsFile) || request.optionsFile.empty()) {
        return "--options needs a file name";
      }
      request.optionsGiven = true;
    } else {
      return "unknown option \"" + std::string(arg) + "\"";
    }
  }
  if (help || version) return std::nullopt;
  if (json && request.mode == ViewRequest::Mode::kSite)
    return "--json and --site do not go together";
  if (json) request.mode = ViewRequest::Mode::kJson;
  if (html && request.mode != ViewRequest::Mode::kTerminal) {
    return std::string("--html and ") + (json ? "--json" : "--site") + " do not go together";
  }
  if (html) request.mode = ViewRequest::Mode::kHtml;
  if (request.mode == ViewRequest::Mode::kSite || request.mode == ViewRequest::Mode::kJson) {
    if (!request.files.empty())
      return json ? "--json takes no list file" : "--site takes no list file";
  } else if (request.optionsGiven) {
    return "--options goes with --site or --json";
  }
  if (request.mode == ViewRequest::Mode::kHtml && request.files.size() != 1) {
    return "--html takes one list file";
  }
  if (request.mode != ViewRequest::Mode::kSite && request.replaceSite) {
    return "--replace-site goes with --site";
  }
  if (request.mode != ViewRequest::Mode::kHtml && !request.output.empty()) {
    return "-o goes with --html";
  }
  if (request.mode == ViewRequest::Mode::kTerminal && request.files.empty()) {
    return "no list file given";
  }
  return std::nullopt;
}

void ShowInTerminal(Services& services, const ViewRequest& request) {
  const bool colours = ShowsColours(request.colour, services.console.IsTerminal(),
                                    services.environment.Variable("NO_COLOR"));
  for (const std::string& name : request.files) {
    const ScreenGrid screen = ReadScreenFile(services, name);
    // A colour file clears the screen first thing; done only when asked, and the console
    // does it only on a terminal.
    if (request.clear && screen.cleared) {
      // The flush comes first so that text still held back from earlier files goes out before the
      // clear and not after it.
      services.console.Flush();
      services.console.ClearScreen();
    }
    services.console.WriteUtf8(RenderForTerminal(screen, colours));
  }
}

void WriteHtml(Services& services, const ViewRequest& request) {
  // Relies on ParseArguments, which lets this mode through only with exactly one file.
  const std::string& name = request.files.front();
  const ScreenGrid screen = ReadScreenFile(services, name);
  std::string title = ScreenTitle(screen);
  if (title.empty()) title = BaseName(name);
  const std::string page = RenderHtml(screen, title);
  if (request.output.empty()) {
    services.console.WriteDocument(page);
    return;
  }
  // The output is opened only when the page is complete, so a list that cannot be read leaves an
  // existing OUT.html as it is.
  OutputFile file(services, request.output);
  file.Write(page);
  file.Commit();
}

}  // namespace

void RunView(Services& services, const ViewRequest& request) {
  switch (request.mode) {
    case ViewRequest::Mode::kTerminal: return ShowInTerminal(services, request);
    case ViewRequest::Mode::kHtml: return WriteHtml(services, request);
    case ViewRequest::Mode::kSite:
      return WriteSite(services, request.siteDirectory, request.optionsFile, request.optionsGiven,
                       request.replaceSite);
    case ViewRequest::Mode::kJson:
      return services.console.WriteDocument(
          SiteStatsJson(services, request.optionsFile, request.optionsGiven));
  }
}

int ZentviewMain(Services& services, int argc, const char* const* argv) {
  ViewRequest request;
  bool help = false;
  bool version = false;
  Console& console = services.console;
  if (auto problem = ParseArguments(argc, argv, request, help, version)) {
    console.WriteError("zentview: " + *problem + "; try --help\n");
    console.Flush();
    return 2;
  }
  if (help || version) {
    console.Write(help ? Usage() : std::string("zentview version ") + kReleaseText + "\n");
    console.Flush();
    return 0;
  }
  std::optional<std::string> refused;
  const int exitCode = RunReportingErrors(
      services,
      [&] {
        try {
          RunView(services, request);
        } catch (const NotAnOrdinaryFile& notAFile) {
          refused = notAFile.name + ": not an ordinary file";
        } catch (const NoBoardFound& noBoard) {
          refused = (noBoard.directory.empty() ? std::string("the current directory")
                                               : noBoard.directory) +
                    " holds no board (neither Zentary.OPT nor Zentary.DAT); " +
                    request.siteDirectory + " is left as it was";
        } catch (const SiteOfAnotherBoard& other) {
          refused = other.site + " was written from the board in " + other.recorded +
                    ", not from " + other.board + "; it is left as it was (--replace-site " +
                    "replaces it)";
        } catch (const SiteBusy& busy) {
          refused = "another zentview --site run has held " + busy.site +
                    " too long; it is left as this run found it";
        }
      },
      ErrorLinePlace::kStandardError);
  if (refused) {
    console.WriteError("zentview: " + *refused + "\n");
    console.Flush();
    return 1;
  }
  return exitCode;
}

}  // namespace zentary
