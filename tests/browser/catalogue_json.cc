// Prints the catalogue's lists and counted activities as JSON, so that the browser tests take
// the lists' keys, default file names and the default points from the one table the programs
// use, never from a copy of their own.
//
//   catalogue_json

#include <cstdio>
#include <string>

#include "shared/catalogue.h"

namespace {

std::string Quoted(const char* text) { return std::string("\"") + text + "\""; }

}  // namespace

int main() {
  using namespace zentary;
  std::string out = "{\"lists\": [";
  for (const ListRow& row : kListRows) {
    if (&row != kListRows) out += ", ";
    out += "{\"key\": " + Quoted(row.jsonKey) + ", \"title\": " + Quoted(row.title) +
           ", \"file\": " + Quoted(row.defaultFileName) + "}";
  }
  out += "], \"categories\": [";
  for (const CategoryRow& row : kCategoryRows) {
    if (&row != kCategoryRows) out += ", ";
    out += "{\"key\": " + Quoted(row.jsonKey) +
           ", \"points\": " + std::to_string(row.defaultPoints) + "}";
  }
  out += "]}\n";
  std::fputs(out.c_str(), stdout);
  return 0;
}
