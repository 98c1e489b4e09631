#pragma once
// ZENTARY_SANITIZED is defined in a build under the address sanitizer (by GCC's or Clang's
// own mark), where every run is many times slower and the fault tests do less.

#if defined(__SANITIZE_ADDRESS__)
#define ZENTARY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTARY_SANITIZED 1
#endif
#endif
