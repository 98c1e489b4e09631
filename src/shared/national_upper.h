#pragma once
// The national upper-casing of code page 437: "a" to "z" and the accented small letters.

#include <string>

namespace zentary {

unsigned char NationalUpper(unsigned char c);
void UpperCaseNational(std::string& text);

}  // namespace zentary
