#pragma once
// What the zentview tests share: the plain and the colour file of a list as the list writers
// write them, and checks that no byte of a file passes through a renderer as a control or as
// markup.

#include <string>
#include <string_view>

#include "compiler/colours.h"
#include "compiler/list_test_support.h"
#include "view/screen_grid.h"

namespace zentary::testing {

// The characters of every row of a screen, rows joined by "\n".
inline std::string ScreenText(const ScreenGrid& screen) {
  std::string text;
  for (std::size_t r = 0; r < screen.rows.size(); ++r) {
    for (const Cell& cell : screen.rows[r]) text.push_back(static_cast<char>(cell.character));
    if (r + 1 < screen.rows.size()) text += '\n';
  }
  return text;
}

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

// The text of the <pre> block of a page as a browser reads it: the block's own line end
// after <pre> dropped, the tags left out and the five entities turned back; empty (and the
// test failed) when a tag is not one of the renderer's spans.
std::string PreText(const std::string& page);

}  // namespace zentary::testing
