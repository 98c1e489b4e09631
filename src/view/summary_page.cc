#include "view/summary_page.h"

#include <algorithm>
#include <cstdio>

#include "lists/list_layout.h"
#include "lists/triple_list.h"
#include "text/pc_colours.h"
#include "view/history_markup.h"
#include "view/html_page.h"
#include "view/json_text.h"

namespace zentary {

namespace {

// Padded to six digits, as a CSS colour needs: a value of 0xAA becomes #0000aa.
std::string Hex(int pc) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(PcColourRgb(pc)));
  return text;
}

// "2026-12-21T10:05:00+01:00" as "2026-12-21 10:05:00 (UTC+01:00)"
std::string ShownTime(const std::string& iso) {
  // Cuts by position, so it relies on IsoTime's fixed widths: the date fills 0 to 9, the time 11
  // to 18, and the offset starts at 19.
  return iso.substr(0, 10) + " " + iso.substr(11, 8) + " (UTC" + iso.substr(19) + ")";
}

// The bar's length in per cent of the longest, the list's first; at least 1 so that every
// leader has a bar to see.
std::string BarPercent(std::int32_t amount, std::int32_t longest) {
  // A longest of 0 or less skips the division. For example, 50 of 200 gives 25.00, while 1 of 1000
  // gives 0.1 and is raised to 1.00.
  double percent = longest > 0 ? 100.0 * amount / longest : 0.0;
  percent = std::clamp(percent, 1.0, 100.0);
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", percent);
  return text;
}

std::string TotalsMarkup(const BoardStats& stats) {
  std::string out = "<section class=\"totals\">\n<h2>Totals</h2>\n<table>\n";
  auto row = [&](const char* label, std::uint64_t value) {
    out += "<tr><th scope=\"row\">" + std::string(label) + "</th><td>" + std::to_string(value) +
           "</td></tr>\n";
  };
  row("Callers", stats.userCount);
  for (int k = 0; k < kCategoryCount; ++k) row(kCategoryRows[k].totalLabel, stats.totals[k]);
  return out + "</table>\n</section>\n";
}

std::string LeadersMarkup(const ListLeaders& list, const std::string& barColour) {
  std::string out = "<section class=\"leaders\">\n<h2>" + HtmlText(TripleColumnTitle(list.id)) +
                    " <small>(" + HtmlText(ListHeading(list.id)) + ")</small></h2>\n";
  // Leaving here also protects front() below, which needs at least one leader.
  if (list.leaders.empty()) return out + "<p>Nobody yet.</p>\n</section>\n";
  out += "<ol>\n";
  // The scale for every bar in this list; a later amount above it would be cut to 100 per cent.
  const std::int32_t longest = list.leaders.front().amount;
  for (const Leader& leader : list.leaders) {
    out += "<li><span class=\"name\">" + HtmlText(leader.name) + "</span> <span class=\"count\">" +
           std::to_string(leader.amount) + "</span>";
    out +=
        "<svg class=\"bar\" width=\"100%\" height=\"10\" aria-hidden=\"true\">"
        "<rect width=\"" +
        BarPercent(leader.amount, longest) + "%\" height=\"10\" fill=\"" + barColour +
        "\"/></svg></li>\n";
  }
  return out + "</ol>\n</section>\n";
}

}  // namespace

std::string SummaryStyles(const OptionsRecord& options) {
  // The colour lists' background has no bright forms: its low three bits.
  const std::string background = Hex(options.Background & 7);
  // The selectors written here must match the class names that SummaryMarkup, TotalsMarkup and
  // LeadersMarkup set; a class renamed on one side alone loses its style.
  return ".summary{background:" + background +
         ";padding:8px 12px;margin-bottom:16px}\n"
         ".summary h1{color:" +
         Hex(options.Heading) +
         "}\n"
         ".summary h2{color:" +
         Hex(options.Legend) +
         ";font-size:1em;margin:0 0 .25em}\n"
         ".summary h2 small{font-size:1em;color:" +
         Hex(options.Frame) +
         "}\n"
         ".summary .run{color:" +
         Hex(options.Value) +
         "}\n"
         ".summary .lists{display:grid;grid-template-columns:repeat(auto-fill,minmax(18em,1fr));"
         "gap:12px 24px}\n"
         ".summary section{min-width:0}\n"
         ".totals th{text-align:left;font-weight:normal;color:" +
         Hex(options.Name) +
         ";padding-right:1em}\n"
         ".totals td{text-align:right;color:" +
         Hex(options.Value) +
         "}\n"
         ".leaders ol{margin:0;padding-left:4ch}\n"
         ".leaders li{margin:0 0 .35em}\n"
         ".leaders li::marker{color:" +
         Hex(options.Integer) +
         "}\n"
         ".leaders .name{color:" +
         Hex(options.Name) +
         "}\n"
         ".leaders .count{color:" +
         Hex(options.Value) +
         ";float:right;margin-left:1ch}\n"
         ".leaders .bar{display:block;width:100%;height:10px}\n" +
         HistoryStyles(options);
}

std::string SummaryMarkup(const BoardStats& stats, const OptionsRecord& options) {
  std::string out = "<div class=\"summary\">\n<h1>" +
                    HtmlText(stats.boardName.empty() ? "Bulletins" : stats.boardName) + "</h1>\n";
  // Closes the summary's div itself, since the return skips the closing tag at the end.
  if (!stats.hasData) {
    return out + "<p class=\"run\">No data yet: zentary has not counted any call.</p>\n</div>\n";
  }
  if (stats.lastRun) {
    // One string serves both the datetime attribute, which keeps the ISO form, and the text shown
    // to readers.
    const std::string iso = IsoTime(*stats.lastRun, stats.utcOffsetMinutes);
    out += "<p class=\"run\">Last run: <time datetime=\"" + iso + "\">" + ShownTime(iso) +
           "</time></p>\n";
  }
  out += "<div class=\"lists\">\n" + TotalsMarkup(stats);
  const std::string barColour = Hex(options.Frame);
  for (const ListLeaders& list : stats.leaders) out += LeadersMarkup(list, barColour);
  // The first closing tag ends the lists grid, so the history stands under it at the summary's
  // full width instead of becoming one more grid cell.
  out += "</div>\n" + HistoryMarkup(stats.history, options);
  return out + "</div>\n";
}

}  // namespace zentary
