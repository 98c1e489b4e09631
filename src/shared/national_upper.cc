/*
 * Upper-cases single bytes and whole strings by lookup in one table built at compile time. Each
 * byte gives one byte, so a string keeps its length, and bytes without a capital in the table map
 * to themselves.
 */
#include "shared/national_upper.h"

#include <array>

namespace zentary {

namespace {

constexpr std::array<unsigned char, 256> BuildTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 'a' + 'A');
  constexpr unsigned char accented[][2] = {
      {129, 154}, {130, 144}, {131, 65}, {132, 142}, {133, 65}, {134, 143}, {135, 128},
      {136, 69},  {137, 69},  {138, 69}, {139, 73},  {140, 73}, {141, 73},  {145, 146},
      {147, 79},  {148, 153}, {149, 79}, {150, 85},  {151, 85}, {152, 89},  {160, 65},
      {161, 73},  {162, 79},  {163, 85}, {164, 165}, {166, 65}, {167, 79}};
  for (const auto& pair : accented) table[pair[0]] = pair[1];
  return table;
}

constexpr std::array<unsigned char, 256> kUpper = BuildTable();

}  // namespace

unsigned char NationalUpper(unsigned char c) { return kUpper[c]; }

void UpperCaseNational(std::string& text) {
  // Without the inner cast, a byte above 127 would become a negative index where char is signed.
  for (char& c : text) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
}

}  // namespace zentary
