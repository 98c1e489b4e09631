#pragma once
// The host file system with one file that cannot be created (a full disk), for the tests of
// what a failed write leaves behind.

#include <string>

#include "support/forwarding_file_system.h"

namespace zentary::testing {

class FailingFileSystem : public ForwardingFileSystem {
 public:
  // Creating a file whose host path ends in `failing` fails with ENOSPC.
  explicit FailingFileSystem(std::string failing)
      : ForwardingFileSystem(HostFileSystem()), failing_(std::move(failing)) {}

  int CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                      std::unique_ptr<WritableFile>* file) override;

 private:
  std::string failing_;
};

}  // namespace zentary::testing
