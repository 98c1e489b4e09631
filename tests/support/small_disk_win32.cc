#include <filesystem>

#include "support/small_disk.h"

namespace zentary::testing {

// Windows mounts no small file system without a driver or an administrator's tools.
SmallDisk::SmallDisk(const std::string& path, std::size_t)
    : dir_(std::filesystem::absolute(path).string()) {
  std::filesystem::create_directory(path);
  failure_ = "no small disk can be mounted on Windows";
}

SmallDisk::~SmallDisk() = default;

}  // namespace zentary::testing
