#pragma once
// Another process that holds a file lock until it is killed, as a program that is still
// running (or hangs) does.

#include <memory>
#include <string>

#include "platform/file_lock.h"

namespace zentary::testing {

class LockHolder {
 public:
  // Returns once the new process holds the lock on `path`.
  explicit LockHolder(const std::string& path = "Zentary.LCK");
  ~LockHolder();  // kills it
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  // Ends the holder at once, so that it releases nothing itself: the OS does.
  void Kill();

 private:
  int pid_ = -1;                      // the holding process, on POSIX hosts
  std::unique_ptr<FileLock> handle_;  // on Windows, whose locks belong to a handle: held here
};

}  // namespace zentary::testing
