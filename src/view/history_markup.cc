#include "view/history_markup.h"

#include <algorithm>
#include <cstdio>

#include "lists/list_layout.h"
#include "lists/triple_list.h"
#include "shared/calendar.h"
#include "text/pc_colours.h"
#include "view/html_page.h"
#include "view/json_text.h"

namespace zentary {

namespace {

// The last callers the summary shows, and the leaders of each list of a period (stats.json
// has ten).
constexpr std::size_t kShownCalls = 10;
constexpr std::size_t kShownPeriodLeaders = 5;

// The buffer holds exactly "#", six digits and the closing zero, so the colour must fit in 24
// bits; a longer number would be cut off.
std::string Hex(int pc) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(PcColourRgb(pc)));
  return text;
}

std::string Date(const DateTime& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// Only 1 takes the bare word: 0 gives "0 calls", 1 gives "1 call".
std::string Plural(std::uint64_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The id and heading go into the markup unescaped, so they must be plain text; the titles and
// names from the figures pass through HtmlText.
std::string PeriodMarkup(const PeriodFigures& period, const char* id, const char* heading) {
  std::string out = std::string("<section class=\"period\" id=\"") + id + "\">\n<h2>" + heading +
                    " <small>(since " + Date(period.since) + ")</small></h2>\n";
  bool anybody = false;
  for (const PeriodLeaders& list : period.lists) {
    // A list nobody leads gets no heading; when that holds for every list, one sentence stands for
    // the whole period.
    if (list.leaders.empty()) continue;
    anybody = true;
    out += "<h3>" + HtmlText(TripleColumnTitle(list.id)) + " <small>(" +
           HtmlText(ListHeading(list.id)) + ")</small></h3>\n<ol>\n";
    for (std::size_t i = 0; i < std::min(kShownPeriodLeaders, list.leaders.size()); ++i) {
      const PeriodLeader& leader = list.leaders[i];
      out += "<li><span class=\"name\">" + HtmlText(leader.name) +
             "</span> <span class=\"count\">" + std::to_string(leader.count) + "</span></li>\n";
    }
    out += "</ol>\n";
  }
  if (!anybody) out += "<p>No calls yet.</p>\n";
  return out + "</section>\n";
}

// A bar chart of `bars` in `slots` places of equal width (so that every chart of its kind has
// the same scale), each bar's tooltip its label; the tallest bar is the chart's height. The
// picture holds no text, which would shrink with it on a narrow screen: every figure stands
// below it as text (ChartFigures).
struct Bar {
  std::uint64_t value;
  std::string at;     // the day or the hour, as the figures show it
  std::string label;  // the tooltip
};
std::string BarChart(const std::string& title, const std::vector<Bar>& bars, std::size_t slots,
                     const std::string& colour) {
  constexpr int kWidth = 720;
  constexpr int kHeight = 80;
  const int slot = kWidth / static_cast<int>(std::max<std::size_t>(slots, 1));
  const int barWidth = std::max(1, slot * 3 / 4);
  std::uint64_t highest = 1;
  for (const Bar& bar : bars) highest = std::max(highest, bar.value);
  std::string out = "<svg class=\"chart\" viewBox=\"0 0 " + std::to_string(kWidth) + " " +
                    std::to_string(kHeight + 1) + "\" role=\"img\" aria-label=\"" +
                    HtmlText(title) + "\"><title>" + HtmlText(title) + "</title>\n";
  out += "<line x1=\"0\" y1=\"" + std::to_string(kHeight) + "\" x2=\"" + std::to_string(kWidth) +
         "\" y2=\"" + std::to_string(kHeight) + "\" stroke=\"currentColor\"/>\n";
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const int height = static_cast<int>(bars[i].value * kHeight / highest);
    const int x = static_cast<int>(i) * slot;
    out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(kHeight - height) +
           "\" width=\"" + std::to_string(barWidth) + "\" height=\"" + std::to_string(height) +
           "\" fill=\"" + colour + "\"><title>" + HtmlText(bars[i].label) + "</title></rect>\n";
  }
  return out + "</svg>\n";
}

// Every bar's figure as text, beside its day or hour.
std::string ChartFigures(const std::vector<Bar>& bars, const char* kind) {
  std::string out = std::string("<ul class=\"figures ") + kind + "\">\n";
  for (const Bar& bar : bars) {
    out += "<li><span class=\"at\">" + HtmlText(bar.at) + "</span> <span class=\"n\">" +
           std::to_string(bar.value) + "</span></li>\n";
  }
  return out + "</ul>\n";
}

// The days the charts cover: the history's days of the last kRecentDays.
std::string SpanText(const HistoryFigures& figures) {
  return Date(DateOfDay(figures.days.front().day)) + " to " +
         Date(DateOfDay(figures.days.back().day)) + ", at most the last " +
         std::to_string(kRecentDays) + " days";
}

std::string DaysMarkup(const HistoryFigures& figures, const std::string& colour) {
  std::string out = "<section class=\"days\" id=\"days\">\n<h2>Calls per day";
  if (figures.days.empty()) return out + "</h2>\n<p>No history yet.</p>\n</section>\n";
  out += " <small>(" + SpanText(figures) + ")</small></h2>\n";
  std::vector<Bar> bars;
  for (const DayFigures& day : figures.days) {
    const std::string date = Date(DateOfDay(day.day));
    bars.push_back({day.counts[0], date, date + ": " + Plural(day.counts[0], "call")});
  }
  return out + BarChart("Calls per day", bars, kRecentDays, colour) + ChartFigures(bars, "by-day") +
         "</section>\n";
}

std::string HoursMarkup(const HistoryFigures& figures, const std::string& colour) {
  std::string out = "<section class=\"hours\" id=\"hours\">\n<h2>Calls per hour of the day";
  if (figures.days.empty()) return out + "</h2>\n<p>No history yet.</p>\n</section>\n";
  out += " <small>(" + SpanText(figures) + ")</small></h2>\n";
  std::vector<Bar> bars;
  for (int hour = 0; hour < 24; ++hour) {
    char at[8];
    std::snprintf(at, sizeof at, "%02d:00", hour);
    bars.push_back(
        {figures.hours[hour], at, std::string(at) + ": " + Plural(figures.hours[hour], "call")});
  }
  return out + BarChart("Calls per hour of the day", bars, 24, colour) +
         ChartFigures(bars, "by-hour") + "</section>\n";
}

std::string LastCallsMarkup(const HistoryFigures& figures) {
  std::string out = "<section class=\"last\" id=\"last\">\n<h2>Last callers</h2>\n";
  if (figures.lastCalls.empty()) return out + "<p>No calls yet.</p>\n</section>\n";
  out +=
      "<table>\n<tr><th scope=\"col\">Name</th><th scope=\"col\">Compiled</th>"
      "<th scope=\"col\">Messages</th><th scope=\"col\">Uploads</th>"
      "<th scope=\"col\">Downloads</th><th scope=\"col\">Doors</th>"
      "<th scope=\"col\">Security</th><th scope=\"col\">Ended</th>"
      "</tr>\n";
  for (std::size_t i = 0; i < std::min(kShownCalls, figures.lastCalls.size()); ++i) {
    const ShownCall& shown = figures.lastCalls[i];
    const LastCall& call = shown.call;
    const std::string iso = IsoTime(call.compiled.local, call.compiled.utcOffsetMinutes);
    out += "<tr><td class=\"name\">" + HtmlText(shown.name) + "</td><td><time datetime=\"" + iso +
           "\">" + iso.substr(0, 10) + " " + iso.substr(11, 5) + "</time></td><td>" +
           std::to_string(call.messages) + "</td><td>" + std::to_string(call.uploads) +
           "</td><td>" + std::to_string(call.downloads) + "</td><td>" +
           std::to_string(call.doorsOpened) + "</td><td>" +
           std::to_string(call.securityViolations) + "</td><td>" +
           (call.endedNormally ? "normally" : "carrier drop") + "</td></tr>\n";
  }
  return out + "</table>\n</section>\n";
}

}  // namespace

std::string HistoryMarkup(const HistoryFigures& figures, const OptionsRecord& options) {
  const std::string colour = Hex(options.Frame);
  std::string out = "<div class=\"lists over-time\">\n";
  for (const PeriodFigures& period : figures.periods) {
    const PeriodRow& row = PeriodRowOf(period.period);
    if (row.inSummary) out += PeriodMarkup(period, row.jsonKey, row.heading);
  }
  return out + DaysMarkup(figures, colour) + HoursMarkup(figures, colour) +
         LastCallsMarkup(figures) + "</div>\n";
}

std::string HistoryStyles(const OptionsRecord& options) {
  return ".summary .over-time{margin-top:16px}\n"
         ".period h3{font-size:1em;margin:.5em 0 .1em;color:" +
         Hex(options.Legend) +
         "}\n"
         ".period ol{margin:0;padding-left:4ch}\n"
         ".period .name,.last .name{color:" +
         Hex(options.Name) +
         "}\n"
         ".period .count{color:" +
         Hex(options.Value) +
         ";float:right;margin-left:1ch}\n"
         ".chart{width:100%;height:auto;color:" +
         Hex(options.Value) +
         "}\n"
         ".figures{list-style:none;margin:.25em 0 0;padding:0;display:grid;gap:0 2ch;"
         "grid-template-columns:repeat(auto-fill,minmax(10ch,1fr))}\n"
         ".figures.by-day{grid-template-columns:repeat(auto-fill,minmax(14ch,1fr))}\n"
         ".figures .at{color:" +
         Hex(options.Legend) +
         "}\n"
         ".figures .n{color:" +
         Hex(options.Value) +
         ";float:right}\n"
         ".summary .days,.summary .hours,.summary .last{grid-column:1/-1}\n"
         ".summary .last{overflow-x:auto}\n"
         ".last table{border-collapse:collapse}\n"
         ".last th{text-align:left;font-weight:normal;color:" +
         Hex(options.Legend) +
         ";padding-right:1em}\n"
         ".last td{color:" +
         Hex(options.Value) + ";padding-right:1em}\n";
}

}  // namespace zentary
