#pragma once
// The host file system with one file that cannot be created (a full disk), for the tests of
// what a failed write leaves behind.

#include <string>

#include "platform/file_system.h"

namespace zentary::testing {

class FailingFileSystem : public FileSystem {
 public:
  // Creating a file whose host path ends in `failing` fails with ENOSPC.
  explicit FailingFileSystem(std::string failing) : failing_(std::move(failing)) {}

  std::string Resolve(std::string_view dosName) override { return host_.Resolve(dosName); }
  FileKind Kind(const std::string& hostPath) override { return host_.Kind(hostPath); }
  int ModifiedTime(const std::string& hostPath, std::int64_t* nanoseconds) override {
    return host_.ModifiedTime(hostPath, nanoseconds);
  }
  int OpenForReading(const std::string& hostPath, std::unique_ptr<ReadableFile>* file) override {
    return host_.OpenForReading(hostPath, file);
  }
  int CheckReplaceable(const std::string& hostPath) override {
    return host_.CheckReplaceable(hostPath);
  }
  int CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                      std::unique_ptr<WritableFile>* file) override;
  int Rename(const std::string& from, const std::string& to) override {
    return host_.Rename(from, to);
  }
  int Remove(const std::string& hostPath) override { return host_.Remove(hostPath); }

 private:
  FileSystem& host_ = HostFileSystem();
  std::string failing_;
};

}  // namespace zentary::testing
