#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>

#include "support/far_date.h"

namespace zentary::testing {

bool DateFarAhead(const std::string& path) {
  constexpr std::int64_t kSeconds = 13569465600;
  const timespec times[2] = {{kSeconds, 0}, {kSeconds, 0}};
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace zentary::testing
