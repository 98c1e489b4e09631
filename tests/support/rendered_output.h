#pragma once
// Checks of what zentview renders, shared by its tests and its fuzz target: nothing of a file
// may pass through as a terminal control or as markup.

#include <string>
#include <string_view>

namespace zentary::testing {

// `text` with every CR LF made "\n".
inline std::string WithLineFeeds(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

// True when every byte below 32 (and 127) is a "\n" or the start of one of the terminal
// renderer's own sequences: ESC "[", digits and ";", "m".
inline bool OnlyOwnSequences(std::string_view out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if ((c >= 32 && c != 127) || c == '\n') continue;
    if (c != 27 || i + 1 >= out.size() || out[i + 1] != '[') return false;
    std::size_t j = i + 2;
    while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) ++j;
    if (j >= out.size() || out[j] != 'm') return false;
    i = j;
  }
  return true;
}

// True when `tag` (from "<" to ">") is one the HTML renderer puts into a list's <pre> block: a
// span of colour classes or its end.
inline bool IsOwnSpanTag(std::string_view tag) {
  if (tag == "</span>") return true;
  constexpr std::string_view kOpen = "<span class=\"";
  return tag.starts_with(kOpen) && tag.ends_with("\">") &&
         tag.find_first_not_of("fbk0123456789 ", kOpen.size()) == tag.size() - 2;
}

// True when the page's title holds no tag and its <pre> block only the renderer's own.
inline bool OnlyOwnMarkup(std::string_view page) {
  const std::size_t title = page.find("<title>");
  if (title == std::string_view::npos || page.find('<', title + 7) != page.find("</title>")) {
    return false;
  }
  const std::size_t open = page.find("<pre>\n");
  const std::size_t close = page.rfind("</pre>");
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
    return false;
  }
  for (std::size_t i = page.find('<', open + 1); i < close; i = page.find('<', i + 1)) {
    const std::size_t end = page.find('>', i);
    if (end == std::string_view::npos || !IsOwnSpanTag(page.substr(i, end + 1 - i))) return false;
  }
  return true;
}

}  // namespace zentary::testing
