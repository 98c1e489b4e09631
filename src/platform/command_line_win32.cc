#include "platform/command_line.h"

#include <algorithm>

namespace zentary {

std::vector<std::string> SystemArguments(std::string_view argument) {
  if (argument == "/?") return {"--help"};
  const std::size_t quote = argument.find('"');
  if (quote == std::string_view::npos) return {std::string(argument)};
  // The backslash that the C run-time library took, with the quote after it, for a quote.
  std::vector<std::string> arguments{std::string(argument.substr(0, quote)) + "\\"};
  std::string_view rest = argument.substr(quote + 1);
  while (!rest.empty()) {
    const std::size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    for (std::string& word : SystemArguments(rest.substr(0, end))) {
      arguments.push_back(std::move(word));
    }
    rest.remove_prefix(end);
  }
  return arguments;
}

}  // namespace zentary
