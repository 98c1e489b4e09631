/*
 * Forwards each change to the memory file system and, once that succeeds, mirrors it in maps from
 * names to shared nodes before Changed counts it and may throw. names_ follows what programs see
 * and durable_ what the disk would hold, so Left can tell either outcome from these records alone.
 * After the stop, each changing call returns EIO and changes nothing.
 */
#include "support/stopping_file_system.h"

#include <cerrno>

#include "platform/directory_flushes.h"

namespace zentary {

namespace {

class StoppingWritableFile : public WritableFile {
 public:
  StoppingWritableFile(StoppingFileSystem& files, std::unique_ptr<WritableFile> base,
                       std::string path, std::shared_ptr<StoppingFileSystem::Node> node)
      : files_(files), base_(std::move(base)), path_(std::move(path)), node_(std::move(node)) {}

  int Write(const void* data, std::size_t n) override {
    if (!files_.Allowed()) return EIO;
    if (int err = base_->Write(data, n)) return err;
    // Recorded before Changed, as that may throw: with at_ 2, a create and then a write of "abc",
    // a kill leaves the file with abc, while a power cut leaves no file, its name never having
    // been flushed.
    node_->bytes.append(static_cast<const char*>(data), n);
    files_.Changed();
    return 0;
  }
  int Sync() override {
    if (!files_.Allowed()) return EIO;
    if (int err = base_->Sync()) return err;
    node_->durable = node_->bytes;
    files_.Synced(path_, node_);
    files_.Changed();
    return 0;
  }
  int Close() override {
    if (!files_.Allowed()) return EIO;
    if (int err = base_->Close()) return err;
    files_.Changed();
    return 0;
  }

 private:
  StoppingFileSystem& files_;
  std::unique_ptr<WritableFile> base_;
  std::string path_;  // a file being written is renamed only once closed
  std::shared_ptr<StoppingFileSystem::Node> node_;
};

}  // namespace

StoppingFileSystem::StoppingFileSystem(MemoryFileSystem& memory, StopKind kind, std::uint64_t at)
    : ForwardingFileSystem(memory), kind_(kind), at_(at) {
  for (const auto& [path, bytes] : memory.Snapshot()) {
    if (path.ends_with("/")) {
      directories_[path] = bytes;
      continue;
    }
    names_[path] = std::make_shared<Node>(Node{bytes, bytes});
  }
  // This copies the map but shares the nodes: later changes of names leave durable_ alone, while a
  // Sync reaches the file through both maps.
  durable_ = names_;
}

void StoppingFileSystem::Changed() {
  // Counting before comparing makes the first change number 1, so an at_ of 0 is not met. stopped_
  // is set before the throw so that cleanup during unwinding gets EIO.
  if (++changes_ != at_) return;
  stopped_ = true;
  throw ProgramStopped{};
}

void StoppingFileSystem::Synced(const std::string& path, const std::shared_ptr<Node>& node) {
  if (kind_ == StopKind::kWindowsPowerCut) durable_[path] = node;
}

MemoryFileSystem::State StoppingFileSystem::Left() const {
  MemoryFileSystem::State state = directories_;
  for (const auto& [path, node] : kind_ == StopKind::kKill ? names_ : durable_) {
    state[path] = kind_ == StopKind::kKill ? node->bytes : node->durable;
  }
  return state;
}

int StoppingFileSystem::CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                                        std::unique_ptr<WritableFile>* file) {
  if (!Allowed()) return EIO;
  std::unique_ptr<WritableFile> created;
  if (int err = base().CreateTemporary(hostTarget, tempPath, &created)) return err;
  auto node = std::make_shared<Node>();
  names_[*tempPath] = node;
  *file = std::make_unique<StoppingWritableFile>(*this, std::move(created), *tempPath, node);
  Changed();
  return 0;
}

int StoppingFileSystem::Rename(const std::string& from, const std::string& to) {
  if (!Allowed()) return EIO;
  if (int err = base().Rename(from, to)) return err;
  auto found = names_.find(from);
  if (found != names_.end()) {
    // Under kPowerCut durable_ still maps `to` to the node replaced here, so the old file comes
    // back until the directory is flushed.
    names_[to] = found->second;
    names_.erase(from);
    if (kind_ == StopKind::kWindowsPowerCut) {
      durable_[to] = names_[to];
      durable_.erase(from);
    }
  }
  Changed();
  return 0;
}

int StoppingFileSystem::FlushDirectory(const std::string& hostDirectory) {
  if (!Allowed()) return EIO;
  if (int err = base().FlushDirectory(hostDirectory)) return err;
  if (kind_ != StopKind::kWindowsPowerCut) {
    // Erasing first drops names removed or renamed away since the last flush; the loop below only
    // adds. A new file never synced keeps its name but comes back empty.
    std::erase_if(durable_,
                  [&](const auto& entry) { return HostDirectoryOf(entry.first) == hostDirectory; });
    for (const auto& [path, node] : names_) {
      if (HostDirectoryOf(path) == hostDirectory) durable_[path] = node;
    }
  }
  Changed();
  return 0;
}

int StoppingFileSystem::Remove(const std::string& hostPath) {
  if (!Allowed()) return EIO;
  if (int err = base().Remove(hostPath)) return err;
  names_.erase(hostPath);
  Changed();
  return 0;
}

}  // namespace zentary
