#pragma once
// A bulletin of the sysop's own design: a template as an ANSI editor saves it (code page 437,
// ANSI sequences, any line ends, a Ctrl-Z and a SAUCE record at its end), its codes filled
// from the board's figures. The colour bulletin is the template's bytes with every code
// filled; the plain one the same with every ANSI sequence taken out.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lists/template_figures.h"

namespace zentary {

// A template larger than this is no template.
inline constexpr std::size_t kMaxTemplateSize = 64 * 1024;
// The columns of a caller's screen, which no code with a width may run past.
inline constexpr int kTemplateColumns = 80;

// A code of the template that is no known code, left as it is; with the line it is first on.
struct UnknownTemplateCode {
  int line = 0;
  std::string code;  // with its "@"s
};

struct FilledTemplate {
  // False when a code with a width would run past the screen's last column; `badLine` and
  // `badCode` say which, and nothing of the template is to be written.
  bool complete = true;
  int badLine = 0;
  std::string badCode;
  std::string colour;
  std::string plain;
  // Each unknown code once, in the order first met.
  std::vector<UnknownTemplateCode> unknownCodes;
};

// The part of a template file that is its text: without a SAUCE record (and its comments) at
// its end, and without a Ctrl-Z and all that follows it.
std::string_view TemplateText(std::string_view file);

// `text` without its ANSI sequences (ESC, "[", the parameters, the final byte; or ESC and one
// byte).
std::string WithoutAnsiSequences(std::string_view text);

// Fills the codes of template file `file` from `figures`.
FilledTemplate FillTemplate(std::string_view file, TemplateFigures& figures);

}  // namespace zentary
