#pragma once
// A small file system (64 KiB unless told) mounted on a new directory (by default "disk" in
// the current directory) for as long as it lives, where the host can mount one: a tmpfs on
// Linux, as root.

#include <cstddef>
#include <string>

namespace zentary::testing {

class SmallDisk {
 public:
  explicit SmallDisk(const std::string& path = "disk", std::size_t bytes = 64 * 1024);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  // Why it could not be mounted.
  const std::string& failure() const { return failure_; }

 private:
  std::string dir_;
  bool mounted_ = false;
  std::string failure_;
};

}  // namespace zentary::testing
