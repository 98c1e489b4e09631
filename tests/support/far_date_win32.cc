#include <windows.h>

#include <cstdint>

#include "support/far_date.h"

namespace zentary::testing {

bool DateFarAhead(const std::string& path) {
  constexpr std::uint64_t kSeconds = 13569465600;
  constexpr std::uint64_t kTicks = (kSeconds + 11644473600) * 10000000;  // since 1601, 100 ns
  const FILETIME time{static_cast<DWORD>(kTicks & 0xFFFFFFFF), static_cast<DWORD>(kTicks >> 32)};
  HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool set = ::SetFileTime(file, nullptr, nullptr, &time) != 0;
  ::CloseHandle(file);
  return set;
}

}  // namespace zentary::testing
