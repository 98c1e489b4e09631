#include "support/view_test_support.h"

#include <gtest/gtest.h>

namespace zentary::testing {

std::string PreText(const std::string& page) {
  const std::size_t open = page.find("<pre>\n");
  const std::size_t close = page.rfind("</pre>");
  if (open == std::string::npos || close == std::string::npos || close < open) {
    ADD_FAILURE() << "no <pre> block";
    return {};
  }
  const std::string block = page.substr(open + 6, close - open - 6);
  std::string text;
  for (std::size_t i = 0; i < block.size();) {
    if (block[i] == '<') {
      const std::size_t end = block.find('>', i);
      const std::string tag = block.substr(i, end == std::string::npos ? end : end + 1 - i);
      if (!IsOwnSpanTag(tag)) {
        ADD_FAILURE() << "markup in the page: " << tag;
        return {};
      }
      i += tag.size();
    } else if (block[i] == '&') {
      const std::size_t end = block.find(';', i);
      const std::string entity = block.substr(i, end == std::string::npos ? end : end + 1 - i);
      if (entity == "&amp;") text += '&';
      else if (entity == "&lt;") text += '<';
      else if (entity == "&gt;") text += '>';
      else if (entity == "&quot;") text += '"';
      else if (entity == "&#39;") text += '\'';
      else ADD_FAILURE() << "unknown entity " << entity;
      i += entity.size();
    } else if (block[i] == '>' || block[i] == '"' || block[i] == '\'') {
      ADD_FAILURE() << "unescaped " << block[i];
      return {};
    } else {
      text += block[i++];
    }
  }
  return text;
}

}  // namespace zentary::testing
