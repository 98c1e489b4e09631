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

std::string Plural(std::uint64_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string PeriodMarkup(const PeriodFigures& period, const char* id, const char* heading) {
  std::string out = std::string("<section class=\"period\" id=\"") + id + "\">\n<h2>" + heading +
                    " <small>(since " + Date(period.since) + ")</small></h2>\n";
  bool anybody = false;
  for (const PeriodLeaders& list : period.lists) {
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
// the same scale), a bar's label its title, with `axis` texts under the bars at the given
// places; the tallest bar is the chart's height.
struct Bar {
  std::uint64_t value;
  std::string label;
};
std::string BarChart(const std::string& title, const std::vector<Bar>& bars, std::size_t slots,
                     const std::vector<std::pair<std::size_t, std::string>>& axis,
                     const std::string& colour) {
  constexpr int kWidth = 720;
  constexpr int kHeight = 80;
  constexpr int kTop = 14;
  constexpr int kAxis = 14;
  const int slot = kWidth / static_cast<int>(std::max<std::size_t>(slots, 1));
  const int barWidth = std::max(1, slot * 3 / 4);
  std::uint64_t highest = 1;
  for (const Bar& bar : bars) highest = std::max(highest, bar.value);
  std::string out = "<svg class=\"chart\" viewBox=\"0 0 " + std::to_string(kWidth) + " " +
                    std::to_string(kTop + kHeight + kAxis) + "\" role=\"img\" aria-label=\"" +
                    HtmlText(title) + "\"><title>" + HtmlText(title) + "</title>\n";
  out += "<text x=\"0\" y=\"10\">" + std::to_string(highest) + "</text>\n";
  out += "<line x1=\"0\" y1=\"" + std::to_string(kTop + kHeight) + "\" x2=\"" +
         std::to_string(kWidth) + "\" y2=\"" + std::to_string(kTop + kHeight) +
         "\" stroke=\"currentColor\"/>\n";
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const int height = static_cast<int>(bars[i].value * kHeight / highest);
    const int x = static_cast<int>(i) * slot;
    out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(kTop + kHeight - height) +
           "\" width=\"" + std::to_string(barWidth) + "\" height=\"" + std::to_string(height) +
           "\" fill=\"" + colour + "\"><title>" + HtmlText(bars[i].label) + "</title></rect>\n";
  }
  for (const auto& [place, text] : axis) {
    const int x = static_cast<int>(place) * slot;
    const bool last = place + 1 >= bars.size() && place > 0;
    out += "<text x=\"" + std::to_string(last ? x + barWidth : x) + "\" y=\"" +
           std::to_string(kTop + kHeight + kAxis - 2) + "\"" +
           (last ? " text-anchor=\"end\"" : "") + ">" + HtmlText(text) + "</text>\n";
  }
  return out + "</svg>\n";
}

std::string DaysMarkup(const HistoryFigures& figures, const std::string& colour) {
  std::string out = "<section class=\"days\" id=\"days\">\n<h2>Calls per day</h2>\n";
  if (figures.days.empty()) return out + "<p>No history yet.</p>\n</section>\n";
  std::vector<Bar> bars;
  for (const DayFigures& day : figures.days) {
    bars.push_back(
        {day.counts[0], Date(DateOfDay(day.day)) + ": " + Plural(day.counts[0], "call")});
  }
  std::vector<std::pair<std::size_t, std::string>> axis = {
      {0, Date(DateOfDay(figures.days.front().day))}};
  if (bars.size() > 1) axis.emplace_back(bars.size() - 1, Date(DateOfDay(figures.days.back().day)));
  return out + BarChart("Calls per day", bars, kRecentDays, axis, colour) + "</section>\n";
}

std::string HoursMarkup(const HistoryFigures& figures, const std::string& colour) {
  std::string out = "<section class=\"hours\" id=\"hours\">\n<h2>Calls per hour of the day</h2>\n";
  if (figures.days.empty()) return out + "<p>No history yet.</p>\n</section>\n";
  std::vector<Bar> bars;
  for (int hour = 0; hour < 24; ++hour) {
    char label[8];
    std::snprintf(label, sizeof label, "%02d:00", hour);
    bars.push_back(
        {figures.hours[hour], std::string(label) + ": " + Plural(figures.hours[hour], "call")});
  }
  return out +
         BarChart("Calls per hour of the day", bars, 24,
                  {{0, "0"}, {6, "6"}, {12, "12"}, {18, "18"}, {23, "23"}}, colour) +
         "</section>\n";
}

std::string LastCallsMarkup(const HistoryFigures& figures) {
  std::string out = "<section class=\"last\" id=\"last\">\n<h2>Last callers</h2>\n";
  if (figures.lastCalls.empty()) return out + "<p>No calls yet.</p>\n</section>\n";
  out +=
      "<table>\n<tr><th scope=\"col\">Name</th><th scope=\"col\">Compiled</th>"
      "<th scope=\"col\">Messages</th><th scope=\"col\">Uploads</th>"
      "<th scope=\"col\">Downloads</th><th scope=\"col\">Doors</th><th scope=\"col\">Ended</th>"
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
         ".chart text{font-size:11px;fill:currentColor}\n"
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
