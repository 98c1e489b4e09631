#pragma once
// Files that name the process holding something, created only where no file of the name
// exists, as the file server itself decides (O_EXCL, CREATE_NEW): an exclusion that holds on
// a network share whose client keeps byte-range locks to itself. The OS does not remove such
// a file when its holder ends; the holder does, and a waiter judges a holder that is gone by
// what the file names.

#include <cstdint>
#include <memory>
#include <string>

namespace zentary {

// A running process as a holder file names it.
struct ProcessIdentity {
  std::string host;  // the machine's name
  // Which numbering of processes `pid` and `started` belong to: two identities of one host
  // and one system can be told running or ended by that host; others cannot.
  std::string system;
  std::int64_t pid = 0;
  std::string started;  // when the process started, in the system's own terms
};

enum class ProcessState { kRuns, kEnded, kUnknown };

// A holder file this process created and keeps open to renew.
class HolderFileHandle {
 public:
  virtual ~HolderFileHandle() = default;
  // Writes `content` over the file's bytes from its start (content of the length the file
  // had, so that nothing of the old remains) and flushes it to the server. Returns an errno.
  virtual int Rewrite(const std::string& content) = 0;
};

class HolderFiles {
 public:
  virtual ~HolderFiles() = default;
  // Creates `hostPath` when no file of that name exists, with `content` written. The create
  // is what excludes, and the server decides it at once; the content is flushed before it
  // returns (a journal commit, some milliseconds), so that a waiter on another machine reads
  // whom the file names at once and a power cut or a crash of this machine leaves the file
  // whole, for the next run to judge at once. Returns 0 with `*handle`, EEXIST when the name
  // is taken, or another errno.
  virtual int Create(const std::string& hostPath, const std::string& content,
                     std::unique_ptr<HolderFileHandle>* handle) = 0;
  // Reads `hostPath` whole (at most a few kilobytes), past the cache of a network client
  // where the system allows it, with its modification time as the server tells it in
  // seconds since 1970. Returns 0, ENOENT when there is none, or another errno.
  virtual int Read(const std::string& hostPath, std::string* content, std::int64_t* modified) = 0;
  // Renames `from` to `to`, replacing a file named `to`. Returns an errno.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  // Renames `from` to `to` only while no file is named `to`. Returns 0, EEXIST, or another
  // errno.
  virtual int RenameNoReplace(const std::string& from, const std::string& to) = 0;
  // Removes `hostPath`. Returns an errno.
  virtual int Remove(const std::string& hostPath) = 0;
  // This process.
  virtual ProcessIdentity ThisProcess() = 0;
  // Whether the process of `identity`, of this host and this system, still runs.
  virtual ProcessState StateOf(const ProcessIdentity& identity) = 0;
};

// The holder files of the machine the programs run on.
HolderFiles& HostHolderFiles();

// A holder file that a program holds while a signal may end it: the signal handlers that
// restore the terminal remove it (if it is still this holder's: it begins with `prefix`)
// before the program ends, having created `claimPath` as every removal of the file does
// first (shared/board_holder_file.h); a claim that exists leaves the file to its claimant.
// Only one is armed at a time; disarmed before it is removed the normal way.
void ArmRemovalOnSignal(const std::string& hostPath, const std::string& prefix,
                        const std::string& claimPath);
void DisarmRemovalOnSignal();
// Called from a signal handler or a console event: removes the armed holder file.
void RemoveArmedHolderFile();

}  // namespace zentary
