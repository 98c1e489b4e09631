#pragma once
// The host's holder files, naming this process as of another machine where a test asks, with a
// hook a test runs once at the next move of a file.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "board/board_holder_file.h"

namespace zentary::testing {

// Forwards to the host's holder files, naming this process as `host` says (another
// machine, so that only renewals tell whether it lives).
class HolderFilesOf : public HolderFiles {
 public:
  explicit HolderFilesOf(std::string host = "") : host_(std::move(host)) {}
  int Create(const std::string& path, const std::string& content,
             std::unique_ptr<HolderFileHandle>* handle) override {
    return base_.Create(path, content, handle);
  }
  int Read(const std::string& path, std::string* content, std::int64_t* modified) override {
    return base_.Read(path, content, modified);
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (beforeRename) std::exchange(beforeRename, nullptr)();
    return base_.Rename(from, to);
  }
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    return base_.RenameNoReplace(from, to);
  }
  int Remove(const std::string& path) override { return base_.Remove(path); }
  ProcessIdentity ThisProcess() override {
    ProcessIdentity self = base_.ThisProcess();
    if (!host_.empty()) self.host = host_;
    return self;
  }
  ProcessState StateOf(const ProcessIdentity& identity) override { return base_.StateOf(identity); }
  // Done once, at the next move of a file: what another program does meanwhile.
  std::function<void()> beforeRename;

 private:
  HolderFiles& base_ = HostHolderFiles();
  std::string host_;
};

}  // namespace zentary::testing
