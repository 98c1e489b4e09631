#pragma once
// The frame of every page zentview writes: HTML5 in UTF-8, English, its style sheet inline,
// no script and nothing fetched from elsewhere, readable with the style sheet off.

#include <string>
#include <string_view>

namespace zentary {

// The glyphs of a code page 437 text in UTF-8 with "&", "<", ">", '"' and "'" escaped, so
// no byte of a list file (a caller's name) can become markup.
std::string HtmlText(std::string_view cp437);

// A whole page: `title` (code page 437, escaped here), the common style sheet followed by
// `styles`, and `body` (markup) inside <body>.
std::string HtmlPage(std::string_view title, std::string_view styles, std::string_view body);

}  // namespace zentary
