/*
 * Mounts a tmpfs limited to a given size on a directory and detaches it when the object goes; a
 * failed mount leaves its reason in failure_ instead of throwing.
 */
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/small_disk.h"

namespace zentary::testing {

SmallDisk::SmallDisk(const std::string& path, std::size_t bytes)
    : dir_(std::filesystem::absolute(path).string()) {
  std::filesystem::create_directory(path);
  const std::string size = "size=" + std::to_string(bytes) + ",mode=0777";
  mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, size.c_str()) == 0;
  if (!mounted_) failure_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH lets the unmount succeed while files on it are still open.
  if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
}

}  // namespace zentary::testing
