// zentview's interpreter and renderers on any bytes: no crash, the same screen whether the
// bytes come in one block or two, no byte of the input reaching the terminal as a control or
// the page as markup. The first byte of the input says where it is cut in two.

#include <string>
#include <string_view>

#include "fuzz_scratch.h"
#include "support/rendered_output.h"
#include "view/ansi_interpreter.h"
#include "view/html_render.h"
#include "view/screen_title.h"
#include "view/terminal_render.h"

using namespace zentary;
using zentary::testing::OnlyOwnMarkup;
using zentary::testing::OnlyOwnSequences;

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
  fuzz::Require(RenderForTerminal(screen, false).find('\x1b') == std::string::npos,
                "a sequence in the text without colours");
  fuzz::Require(OnlyOwnMarkup(RenderHtml(screen, ScreenTitle(screen))), "markup in the page");
  return 0;
}
