#include "platform/directory_flushes.h"

#include <algorithm>

namespace zentary {

std::string CannotFlushDirectoryText(const std::string& fileName) {
  return "The directory of " + fileName + " cannot be flushed to disk; going on without the flush.";
}

std::string HostDirectoryOf(const std::string& hostPath) {
  // A Windows path may hold either separator; a POSIX host path holds no backslash, as
  // Resolve turns them into slashes.
  const std::size_t slash = hostPath.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  if (slash == 0) return hostPath.substr(0, 1);
  return hostPath.substr(0, slash);
}

void DirectoryFlushes::FlushNow(const std::string& hostPath, const std::string& name) {
  const std::string directory = HostDirectoryOf(hostPath);
  std::erase_if(pending_, [&](const auto& entry) { return entry.first == directory; });
  Flush(directory, name);
}

void DirectoryFlushes::FlushLater(const std::string& hostPath, const std::string& name) {
  const std::string directory = HostDirectoryOf(hostPath);
  const bool noted = std::any_of(pending_.begin(), pending_.end(),
                                 [&](const auto& entry) { return entry.first == directory; });
  if (!noted) pending_.emplace_back(directory, name);
}

void DirectoryFlushes::FlushPending() {
  std::vector<std::pair<std::string, std::string>> pending;
  pending.swap(pending_);
  for (const auto& [directory, name] : pending) Flush(directory, name);
}

void DirectoryFlushes::Flush(const std::string& directory, const std::string& name) {
  // The files are in place whatever the flush gives, so a directory that cannot be flushed
  // (a file system that refuses it) is no reason to stop: it is said once, and the run goes
  // on as it would have before directories were flushed.
  if (files_.FlushDirectory(directory) == 0 || told_) return;
  told_ = true;
  console_.WriteLine(CannotFlushDirectoryText(name));
}

}  // namespace zentary
