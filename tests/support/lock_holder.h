#pragma once
// Another process that holds a file lock until it is killed, as a program that is still
// running (or hangs) does.

#include <memory>
#include <string>

#include "platform/file_lock.h"
#ifndef _WIN32
#include "support/holding_process.h"
#endif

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
#ifdef _WIN32
  std::unique_ptr<FileLock> handle_;  // Windows' locks belong to a handle: held here
#else
  std::unique_ptr<HoldingProcess> process_;
#endif
};

}  // namespace zentary::testing
