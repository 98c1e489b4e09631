/*
 * Keeps files and directories in containers keyed by path, all guarded by one mutex. New content
 * usually comes in through CreateTemporary: its writer collects bytes, Sync or Close passes them
 * to Store, and Rename moves the entry to its target. Readers work on their own copy and need no
 * lock. Failures are returned as errno values, with 0 for success.
 */
#include "support/memory_file_system.h"

#include "platform/temporary_name.h"
#include "text/text.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace zentary {

namespace {

// "lists/a.txt" gives "lists"; a name without a slash gives "", which DirectoryExists takes as the
// current directory.
std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

class MemoryReadableFile : public ReadableFile {
 public:
  explicit MemoryReadableFile(std::string bytes) : bytes_(std::move(bytes)) {}
  int Read(void* buffer, std::size_t n, std::size_t* got) override {
    int err = ReadAt(buffer, n, position_, got);
    position_ += *got;
    return err;
  }
  int ReadAt(void* buffer, std::size_t n, std::uint64_t position, std::size_t* got) override {
    *got = 0;
    // A position at or past the end reads nothing and still succeeds; the test also keeps the
    // subtraction below from wrapping. With 10 bytes, position 8 and n 4, *got becomes 2.
    if (position < bytes_.size()) {
      *got = std::min<std::size_t>(n, bytes_.size() - static_cast<std::size_t>(position));
      std::memcpy(buffer, bytes_.data() + position, *got);
    }
    return 0;
  }
  int Seek(std::uint64_t position) override {
    position_ = position;
    return 0;
  }
  int Size(std::uint64_t* size) override {
    *size = bytes_.size();
    return 0;
  }
  int Close() override { return 0; }

 private:
  const std::string bytes_;
  std::uint64_t position_ = 0;
};

class MemoryWritableFile : public WritableFile {
 public:
  MemoryWritableFile(MemoryFileSystem& owner, std::string path)
      : owner_(owner), path_(std::move(path)) {}
  // A writer dropped without Close still stores its bytes, so the file system must outlive its
  // writers.
  ~MemoryWritableFile() override { Close(); }
  // The bytes reach the file when they are flushed or the file is closed.
  int Write(const void* data, std::size_t n) override {
    bytes_.append(static_cast<const char*>(data), n);
    return 0;
  }
  int Sync() override {
    // Hands over the whole content so far, not just the new part, because Store replaces the
    // file's bytes. Each Sync therefore also gives the file a newer modification time.
    owner_.Store(path_, bytes_);
    return 0;
  }
  int Close() override {
    // Without this the destructor would store the bytes again after an explicit Close.
    if (closed_) return 0;
    closed_ = true;
    return Sync();
  }

 private:
  MemoryFileSystem& owner_;
  std::string path_;
  std::string bytes_;
  bool closed_ = false;
};

}  // namespace

MemoryFileSystem::State MemoryFileSystem::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  State state;
  for (const auto& [path, file] : files_) state[path] = file.bytes;
  for (const std::string& directory : directories_) state[directory + "/"] = "";
  return state;
}

void MemoryFileSystem::Restore(const State& state) {
  std::lock_guard<std::mutex> lock(mutex_);
  files_.clear();
  directories_.clear();
  readOnly_.clear();
  // clock_ is not reset, so restored files are newer than any earlier content: with clock_ at 5,
  // restoring "a" and "b" gives them 6 and 7.
  for (const auto& [path, bytes] : state) {
    if (!path.empty() && path.back() == '/') {
      directories_.insert(path.substr(0, path.size() - 1));
    } else {
      Put(path, bytes);
    }
  }
}

void MemoryFileSystem::WriteFile(const std::string& path, const std::string& bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  Put(path, bytes);
}

void MemoryFileSystem::Put(const std::string& path, std::string bytes) {
  File& file = files_[path];
  file.bytes = std::move(bytes);
  // Incremented first, so the first content gets 1 and no file shares the 0 that ModifiedTime
  // reports for directories.
  file.modified = ++clock_;
}

void MemoryFileSystem::MakeDirectory(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  directories_.insert(path);
}

void MemoryFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (readOnly) {
    readOnly_.insert(path);
  } else {
    readOnly_.erase(path);
  }
}

void MemoryFileSystem::Store(const std::string& path, std::string bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A writer knows only the path it was created with. After a Rename or Remove that entry is gone,
  // and an unconditional Put would bring the temporary file back.
  if (files_.count(path)) Put(path, std::move(bytes));
}

bool MemoryFileSystem::DirectoryExists(const std::string& path) const {
  return path.empty() || path == "." || directories_.count(path) != 0;
}

// Tries the whole path as written, then rebuilds it component by component. With the directory
// "Lists" and the file "Lists/Top.TXT", "LISTS\TOP.TXT" first resolves to "Lists" and then to
// "Lists/Top.TXT".
std::string MemoryFileSystem::Resolve(std::string_view dosName) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string path(dosName);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  while (path.starts_with("./")) path.erase(0, 2);
  if (files_.count(path) || directories_.count(path)) return path;
  // Each component that is missing as written is looked for in another letter case.
  std::string resolved;
  std::size_t start = 0;
  // The last component ends at path.size(), which sets start to one more than that and ends the
  // loop.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    std::string candidate = resolved.empty() ? part : resolved + "/" + part;
    if (!files_.count(candidate) && !directories_.count(candidate)) {
      // Only entries directly inside the part resolved so far can match; the + 1 skips the slash
      // after it.
      auto matches = [&](const std::string& entry) {
        return DirectoryOf(entry) == resolved &&
               SameIgnoringCase(entry.substr(resolved.empty() ? 0 : resolved.size() + 1), part);
      };
      // If several entries differ only in letter case, the last in path order wins, and a
      // directory wins over a file.
      for (const auto& [file, content] : files_) {
        if (matches(file)) candidate = file;
      }
      for (const std::string& directory : directories_) {
        if (matches(directory)) candidate = directory;
      }
    }
    // A component without a match stays as written, so a new file keeps its given spelling under
    // the directory that was found.
    resolved = candidate;
    start = slash + 1;
  }
  return resolved;
}

FileKind MemoryFileSystem::Kind(const std::string& hostPath) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (files_.count(hostPath)) return FileKind::kRegular;
  if (DirectoryExists(hostPath)) return FileKind::kDirectory;
  return FileKind::kMissing;
}

int MemoryFileSystem::ModifiedTime(const std::string& hostPath, std::int64_t* nanoseconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = files_.find(hostPath);
  if (found == files_.end()) {
    *nanoseconds = 0;
    // An existing directory is no error; its time is always 0.
    return DirectoryExists(hostPath) ? 0 : ENOENT;
  }
  *nanoseconds = found->second.modified;
  return 0;
}

int MemoryFileSystem::OpenForReading(const std::string& hostPath,
                                     std::unique_ptr<ReadableFile>* file) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = files_.find(hostPath);
  if (found == files_.end()) return DirectoryExists(hostPath) ? EISDIR : ENOENT;
  *file = std::make_unique<MemoryReadableFile>(found->second.bytes);
  return 0;
}

int MemoryFileSystem::CheckReplaceable(const std::string& hostPath) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (directories_.count(hostPath)) return EISDIR;
  // SetReadOnly accepts any path, so the mark counts only while the file exists. A missing path is
  // replaceable.
  if (readOnly_.count(hostPath) && files_.count(hostPath)) return EACCES;
  return 0;
}

int MemoryFileSystem::CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                                      std::unique_ptr<WritableFile>* file) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string directory = DirectoryOf(hostTarget);
  if (!DirectoryExists(directory)) return ENOENT;
  const std::string base = hostTarget.substr(directory.empty() ? 0 : directory.size() + 1);
  *tempPath = (directory.empty() ? "" : directory + "/") + TemporaryFileName(base, ++created_);
  // The empty entry must exist from the start, because Store ignores a path that is not in files_.
  Put(*tempPath, "");
  *file = std::make_unique<MemoryWritableFile>(*this, *tempPath);
  return 0;
}

int MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = files_.find(from);
  if (found == files_.end()) return ENOENT;
  if (!DirectoryExists(DirectoryOf(to))) return ENOENT;
  if (directories_.count(to)) return EISDIR;
  // Taken out before the erase, which invalidates found. Inserting only afterwards also keeps the
  // file when from and to are the same. The modification time moves along unchanged.
  File moved = std::move(found->second);
  files_.erase(found);
  files_[to] = std::move(moved);
  // The mark belonged to the file that was replaced. Rename does not test it; CheckReplaceable is
  // the call that reports EACCES.
  readOnly_.erase(to);
  return 0;
}

int MemoryFileSystem::FlushDirectory(const std::string& hostDirectory) {
  std::lock_guard<std::mutex> lock(mutex_);
  return DirectoryExists(hostDirectory) ? 0 : ENOENT;
}

int MemoryFileSystem::Remove(const std::string& hostPath) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Directories are not in files_, so trying to remove one gives ENOENT.
  if (files_.erase(hostPath) == 0) return ENOENT;
  readOnly_.erase(hostPath);
  return 0;
}

int MemoryFileSystem::ListDirectory(const std::string& hostDirectory,
                                    std::vector<std::string>* names) {
  std::lock_guard<std::mutex> lock(mutex_);
  names->clear();
  std::string directory = hostDirectory == "." ? "" : hostDirectory;
  if (directory.size() > 1 && directory.ends_with('/')) directory.pop_back();  // as "lists/"
  if (!DirectoryExists(directory)) return ENOENT;
  // Takes direct children only, without their directory: for "lists", "lists/a.txt" gives "a.txt"
  // and "lists/old/b.txt" is passed over.
  auto take = [&](const std::string& path) {
    if (DirectoryOf(path) == directory) {
      names->push_back(path.substr(directory.empty() ? 0 : directory.size() + 1));
    }
  };
  // Files come first, then directories, each group in path order, so the list as a whole is not
  // sorted.
  for (const auto& [path, file] : files_) take(path);
  for (const std::string& path : directories_) take(path);
  return 0;
}

}  // namespace zentary
