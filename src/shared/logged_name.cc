#include "shared/logged_name.h"

#include <algorithm>

#include "text/national_upper.h"

namespace zentary {

namespace {

// The name field of a line whose text from the 7th character on is `text`.
std::string_view FieldOf(std::string_view text) { return text.substr(0, text.find('[')); }

std::string Trimmed(const char (&name)[kUserNameLength]) {
  std::string_view text(name, kUserNameLength);
  return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

}  // namespace

void NameOfLoggedField(std::string_view field, char (&name)[kUserNameLength]) {
  field = field.substr(0, kUserNameLength);
  std::size_t begin = 0;
  std::size_t end = field.size();
  while (begin < end && static_cast<unsigned char>(field[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(field[end - 1]) <= 32) --end;
  std::size_t n = 0;
  for (std::size_t i = begin; i < end; ++i)
    name[n++] = static_cast<char>(NationalUpper(static_cast<unsigned char>(field[i])));
  std::fill(name + n, name + kUserNameLength, ' ');
}

std::string LoggedNameAtField(std::string_view name) {
  char logged[kUserNameLength];
  NameOfLoggedField(FieldOf(name), logged);
  return Trimmed(logged);
}

std::string LoggedNameAfterBlank(std::string_view name) {
  return LoggedNameAtField(" " + std::string(name));
}

}  // namespace zentary
