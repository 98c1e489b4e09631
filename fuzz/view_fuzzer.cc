// zentview's interpreter and renderers on any bytes: no crash, the same screen whether the
// bytes come in one block or two, no byte of the input reaching the terminal as a control or
// the page as markup. The first byte of the input says where it is cut in two.

#include <string>
#include <string_view>

#include "fuzz_scratch.h"
#include "view/ansi_interpreter.h"
#include "view/html_render.h"
#include "view/screen_title.h"
#include "view/terminal_render.h"

using namespace zentary;

namespace {

// Every control byte is a line feed or begins one of the renderer's own SGR sequences.
bool OnlyOwnSequences(std::string_view out) {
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

// Inside the title and the <pre> block, every tag is one of the renderer's own.
bool OnlyOwnMarkup(const std::string& page) {
  const std::size_t title = page.find("<title>") + 7;
  if (page.find('<', title) != page.find("</title>")) return false;
  const std::size_t open = page.find("<pre>\n");
  const std::size_t close = page.rfind("</pre>");
  if (open == std::string::npos || close == std::string::npos) return false;
  for (std::size_t i = page.find('<', open + 1); i < close; i = page.find('<', i + 1)) {
    const std::string_view rest = std::string_view(page).substr(i);
    if (rest.starts_with("</span>")) continue;
    if (!rest.starts_with("<span class=\"")) return false;
    const std::size_t end = rest.find("\">");
    if (end == std::string_view::npos ||
        rest.substr(13, end - 13).find_first_not_of("fbk0123456789 ") != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t cut = data[0] * bytes.size() / 255;
  AnsiInterpreter whole;
  whole.Feed(bytes);
  AnsiInterpreter split;
  split.Feed(bytes.substr(0, cut));
  split.Feed(bytes.substr(cut));
  fuzz::Require(split.screen().rows == whole.screen().rows, "a cut changed the screen");
  const ScreenGrid& screen = whole.screen();
  fuzz::Require(OnlyOwnSequences(RenderForTerminal(screen)), "a control byte reached the terminal");
  fuzz::Require(OnlyOwnMarkup(RenderHtml(screen, ScreenTitle(screen))), "markup in the page");
  return 0;
}
