#pragma once
// Another process that takes something (a lock) and keeps it until it is killed, and classic
// POSIX record locks (fcntl F_SETLK) as other programs take them: wine for LockFileEx, Samba
// for a Windows client's locks, the NFS client. POSIX hosts only.

#include <sys/types.h>

#include <functional>
#include <string>

namespace zentary::testing {

class HoldingProcess {
 public:
  // Returns once `take`, run in the new process (as user 65534 when `asNobody`), has told
  // whether it took what it takes; held() says which.
  explicit HoldingProcess(const std::function<bool()>& take, bool asNobody = false);
  ~HoldingProcess();  // kills it
  HoldingProcess(const HoldingProcess&) = delete;
  HoldingProcess& operator=(const HoldingProcess&) = delete;
  bool held() const { return held_; }
  // Ends the process at once; the OS releases what it held.
  void Kill();

 private:
  int pid_ = -1;
  bool held_ = false;
};

// Runs `check` in a new process (as user 65534 when `asNobody`) and returns what it returned.
bool InAnotherProcess(const std::function<bool()>& check, bool asNobody = false);

// Takes a classic record lock of the calling process on `length` bytes of `path` from `start`
// (0: to the end of the file), exclusive (F_WRLCK, the file opened for writing) or shared
// (F_RDLCK, opened for reading), without waiting. The file stays open, so the lock stays, until
// the process ends.
bool TakeRecordLock(const std::string& path, off_t start, off_t length, bool exclusive);

}  // namespace zentary::testing
