#pragma once
// A FileSystem that passes every call on to another one: the base of the test decorators,
// which override only the calls they change.

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace zentary {

class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& base) : base_(base) {}

  std::string Resolve(std::string_view dosName) override { return base_.Resolve(dosName); }
  FileKind Kind(const std::string& hostPath) override { return base_.Kind(hostPath); }
  FileKind KindOfEntry(const std::string& hostPath) override { return base_.KindOfEntry(hostPath); }
  int ModifiedTime(const std::string& hostPath, std::int64_t* nanoseconds) override {
    return base_.ModifiedTime(hostPath, nanoseconds);
  }
  int OpenForReading(const std::string& hostPath, std::unique_ptr<ReadableFile>* file) override {
    return base_.OpenForReading(hostPath, file);
  }
  int CheckReplaceable(const std::string& hostPath) override {
    return base_.CheckReplaceable(hostPath);
  }
  int CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                      std::unique_ptr<WritableFile>* file) override {
    return base_.CreateTemporary(hostTarget, tempPath, file);
  }
  int Rename(const std::string& from, const std::string& to) override {
    return base_.Rename(from, to);
  }
  int FlushDirectory(const std::string& hostDirectory) override {
    return base_.FlushDirectory(hostDirectory);
  }
  int Remove(const std::string& hostPath) override { return base_.Remove(hostPath); }
  int ListDirectory(const std::string& hostDirectory, std::vector<std::string>* names) override {
    return base_.ListDirectory(hostDirectory, names);
  }
  int NewDirectory(const std::string& hostPath) override { return base_.NewDirectory(hostPath); }
  int FullPath(const std::string& hostPath, std::string* full) override {
    return base_.FullPath(hostPath, full);
  }
  bool ReadsConcurrently() const override { return base_.ReadsConcurrently(); }

 protected:
  FileSystem& base() { return base_; }

 private:
  // Not owned: the wrapped file system must outlive this object.
  FileSystem& base_;
};

}  // namespace zentary
