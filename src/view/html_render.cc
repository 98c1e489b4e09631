#include "view/html_render.h"

#include <cstdio>

#include "text/pc_colours.h"
#include "view/html_page.h"

namespace zentary {

namespace {

std::string Hex(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb));
  return text;
}

// A class per foreground (f0 to f15) and background (b0 to b7), and k for blinking. The line
// height lets the box characters of one row meet those of the next.
std::string ScreenStyles() {
  std::string css =
      "pre{margin:0;width:80ch;max-width:100%;overflow-x:auto;font-family:inherit;"
      "font-size:inherit;line-height:1.15;font-variant-ligatures:none;background:#000;"
      "color:#aaa}\n"
      "nav{margin:0 0 8px}\n";
  for (int pc = 0; pc < 16; ++pc) {
    css += ".f" + std::to_string(pc) + "{color:" + Hex(PcColourRgb(pc)) + "}";
  }
  css += "\n";
  for (int pc = 0; pc < 8; ++pc) {
    css += ".b" + std::to_string(pc) + "{background:" + Hex(PcColourRgb(pc)) + "}";
  }
  css += "\n.k{animation:k 1s step-end infinite}@keyframes k{50%{color:transparent}}\n";
  return css;
}

// The classes of an attribute; light grey on black is the block's own colours and needs none.
std::string ClassesOf(std::uint8_t attribute) {
  // Appended piece by piece: g++ 12 sees a false overlap in "f" + std::to_string(...).
  std::string classes;
  auto add = [&](char kind, int number) {
    if (!classes.empty()) classes += ' ';
    classes += kind;
    if (number >= 0) classes += std::to_string(number);
  };
  if (ForegroundOf(attribute) != 7) add('f', ForegroundOf(attribute));
  if (BackgroundOf(attribute) != 0) add('b', BackgroundOf(attribute));
  if (BlinksIn(attribute)) add('k', -1);
  return classes;
}

void AppendRow(std::string& out, const ScreenRow& row) {
  std::size_t start = 0;
  while (start < row.size()) {
    std::size_t end = start;
    std::string text;
    while (end < row.size() && row[end].attribute == row[start].attribute) {
      text.push_back(static_cast<char>(row[end].character));
      ++end;
    }
    const std::string classes = ClassesOf(row[start].attribute);
    if (classes.empty()) {
      out += HtmlText(text);
    } else {
      out += "<span class=\"" + classes + "\">" + HtmlText(text) + "</span>";
    }
    start = end;
  }
}

}  // namespace

std::string RenderHtml(const ScreenGrid& screen, std::string_view title, std::string_view index) {
  std::string body;
  if (!index.empty()) body += "<nav><a href=\"" + HtmlText(index) + "\">All bulletins</a></nav>\n";
  // The parser drops a line end right after <pre>; this one stands there so that a first
  // empty row is kept.
  body += "<pre>\n";
  for (std::size_t r = 0; r < screen.rows.size(); ++r) {
    AppendRow(body, screen.rows[r]);
    if (r + 1 < screen.rows.size()) body += '\n';
  }
  body += "</pre>\n";
  return HtmlPage(title, ScreenStyles(), body);
}

}  // namespace zentary
