#pragma once
// A FileSystem for tests that stops a program at its k-th change to the files (a create, a
// write, a flush, a close of a written file, a rename, a removal, a directory flush), right
// after making it, as a kill or a power cut would, and tells what the files hold then.
//
// A kill leaves what other programs see: every change made. A power cut leaves what was on
// the disk, as LevelDB's fault-injection Env and SQLite's crash tests model it: a file's bytes
// as they were at its last flush (none for a file never flushed), and each directory's names
// as they were at its last flush (the files that stood before the run all count as flushed).
// What Windows promises is a mode of its own: a rename (MoveFileEx with
// MOVEFILE_WRITE_THROUGH) is on the disk when it returns, a flushed file (FlushFileBuffers) is
// on the disk with its bytes and its name, as the Windows ports of LevelDB and RocksDB count on
// (neither flushes a directory there), a directory flush does nothing, and a removal may be
// lost.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "support/forwarding_file_system.h"
#include "support/memory_file_system.h"

namespace zentary {

enum class StopKind { kKill, kPowerCut, kWindowsPowerCut };

// What the stopping change throws; it is no RunError, so no program catches it.
struct ProgramStopped {};

class StoppingFileSystem : public ForwardingFileSystem {
 public:
  // Stops at change number `at` (counted from 1; 0 never stops). `memory` holds the files,
  // all of them on the disk.
  StoppingFileSystem(MemoryFileSystem& memory, StopKind kind, std::uint64_t at);

  // The changes made so far.
  std::uint64_t changes() const { return changes_; }
  bool stopped() const { return stopped_; }
  // What the files hold once stopped (or now), as the kind of stop leaves them.
  MemoryFileSystem::State Left() const;

  int CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                      std::unique_ptr<WritableFile>* file) override;
  int Rename(const std::string& from, const std::string& to) override;
  int FlushDirectory(const std::string& hostDirectory) override;
  int Remove(const std::string& hostPath) override;
  bool ReadsConcurrently() const override { return false; }

  struct Node {
    std::string bytes;    // as written
    std::string durable;  // as on the disk
  };
  // For the written files: false once stopped (the change is not made); counts the change and
  // throws ProgramStopped after `made` when it is the one to stop at.
  bool Allowed() const { return !stopped_; }
  void Changed();
  // For the written files: `path` was flushed.
  void Synced(const std::string& path, const std::shared_ptr<Node>& node);

 private:
  StopKind kind_;
  std::uint64_t at_;
  std::uint64_t changes_ = 0;
  bool stopped_ = false;
  MemoryFileSystem::State directories_;                   // kept as they are
  std::map<std::string, std::shared_ptr<Node>> names_;    // what programs see
  std::map<std::string, std::shared_ptr<Node>> durable_;  // the names on the disk
};

}  // namespace zentary
