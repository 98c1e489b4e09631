#pragma once
// Another process that holds a file lock until it is killed, as a program that is still
// running (or hangs) does.

#include <memory>
#include <string>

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
  struct Held;  // what holds the lock: another process, or on Windows a handle of this one
  std::unique_ptr<Held> held_;
};

}  // namespace zentary::testing
