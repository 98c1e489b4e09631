#pragma once
// The national upper-casing of code page 437: "a" to "z" and the accented small letters.

#include <cstddef>
#include <string>

namespace zentary {

unsigned char NationalUpper(unsigned char c);
void UpperCaseNational(std::string& text);
// Writes the national upper case of from[0, n) to to[0, n). Both are used in whole blocks of
// sixteen characters: `from` must be readable and `to` writable up to n rounded up to 16.
void UpperCaseNationalBlocks(char* to, const char* from, std::size_t n);

}  // namespace zentary
