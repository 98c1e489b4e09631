/*
 * Refuses with ENOSPC to create a temporary file for any target ending in the chosen suffix; other
 * creations go to the wrapped file system.
 */
#include "support/failing_file_system.h"

#include <cerrno>

namespace zentary::testing {

int FailingFileSystem::CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                                       std::unique_ptr<WritableFile>* file) {
  // For a shorter path the subtraction would wrap and compare would throw.
  if (hostTarget.size() >= failing_.size() &&
      hostTarget.compare(hostTarget.size() - failing_.size(), failing_.size(), failing_) == 0) {
    return ENOSPC;
  }
  return base().CreateTemporary(hostTarget, tempPath, file);
}

}  // namespace zentary::testing
