/*
 * Turns code page 437 text into escaped UTF-8 and wraps finished markup in a complete page.
 * HtmlPage escapes only the title; styles and body are copied as they are, so their callers must
 * have passed any text in them through HtmlText first.
 */
#include "view/html_page.h"

#include "text/cp437.h"

namespace zentary {

std::string HtmlText(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (char ch : cp437) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      // Without the cast, bytes from 128 up would be negative where char is signed.
      default: AppendGlyphUtf8(out, static_cast<unsigned char>(ch));
    }
  }
  return out;
}

std::string HtmlPage(std::string_view title, std::string_view styles, std::string_view body) {
  std::string out =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"zentview\">\n"
      "<title>";
  out += HtmlText(title);
  out +=
      "</title>\n"
      "<style>\n"
      "html{background:#000;color:#aaa}\n"
      "body{margin:0;padding:16px;font-family:\"DejaVu Sans Mono\",\"Cascadia Mono\",Consolas,"
      "\"Liberation Mono\",\"Courier New\",monospace;font-size:16px}\n"
      "a{color:#5ff}\n"
      "a:visited{color:#f5f}\n";
  // After the common rules, so that a page's own rule wins over a common one of equal specificity.
  out += styles;
  out +=
      "</style>\n"
      "</head>\n"
      "<body>\n";
  out += body;
  out +=
      "</body>\n"
      "</html>\n";
  return out;
}

}  // namespace zentary
