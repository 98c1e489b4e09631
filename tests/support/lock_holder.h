#pragma once
// Another process that holds a file lock until it is killed, as a program that is still
// running (or hangs) does.

#include <string>

namespace zentary::testing {

class LockHolder {
 public:
  // Returns once the new process holds the lock on `path`.
  explicit LockHolder(const std::string& path = "Zentary.LCK");
  ~LockHolder();  // kills it
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  // Ends the holder with SIGKILL, so that it releases nothing itself: the OS does.
  void Kill();

 private:
  int pid_ = -1;
};

}  // namespace zentary::testing
