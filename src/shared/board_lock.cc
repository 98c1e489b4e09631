#include "shared/board_lock.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/input_file.h"
#include "platform/run_error.h"
#include "shared/commit_record.h"
#include "shared/left_temporaries.h"
#include "shared/user_table.h"

namespace zentary {

namespace {
// What the lock file's open refuses: a symbolic link, or what is not an ordinary file.
bool IsNoOrdinaryFile(int err) { return err == ELOOP || err == kNotOrdinaryFile; }
}  // namespace

DataFileSeen SeeDataFile(Services& services) {
  DataFileSeen seen;
  std::unique_ptr<InputFile> file = OpenOrdinaryFile(services.files, kDataFileName);
  if (!file) return seen;
  seen.exists = true;
  seen.size = file->Size();
  std::string chunk(64 * 1024, '\0');
  for (std::uint64_t done = 0; done < seen.size;) {
    const auto n =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), seen.size - done));
    file->ReadExact(chunk.data(), n);
    seen.checksum = Checksum64(std::string_view(chunk.data(), n), seen.checksum);
    done += n;
  }
  file->Close();
  return seen;
}

void BoardLock::ConfirmStillHeld(Services& services) const {
  const bool holderLost = holder_ && !holder_->StillHeld();
  if (holderLost || (dataRead_ && SeeDataFile(services) != *dataRead_)) {
    throw RunError(kTakenOverExitCode, kTakenOverText);
  }
}

std::chrono::seconds ConsoleLockWait(Environment& environment) {
  const std::optional<std::string> text = environment.Variable("ZENTARY_LOCK_WAIT");
  if (!text || text->empty()) return kDefaultLockWait;
  char* end = nullptr;
  errno = 0;
  const long seconds = std::strtol(text->c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || seconds < 0) return kDefaultLockWait;
  return std::chrono::seconds(seconds);
}

BoardLock TakeBoardLock(Services& services, const LockWaiting& waiting, LockState* state) {
  // A holder of either is waited for alike, and the wait is said once.
  bool said = false;
  LockWaiting once = waiting;
  once.started = [&] {
    if (!said && waiting.started) waiting.started();
    said = true;
  };
  const std::chrono::milliseconds before = services.clock.Elapsed();
  std::unique_ptr<FileLock> lock;
  const std::string hostPath = services.files.Resolve(kBoardLockFileName);
  if (int err = WaitForLock(services.locks, hostPath, once, state, &lock)) {
    // The lock file is opened without following a symbolic link, so that a link cannot make
    // a run create or lock a file elsewhere, and only an ordinary file is locked, so that a
    // FIFO or a device cannot hold a run; the line says why the name is refused.
    if (IsNoOrdinaryFile(err)) {
      ThrowRunError(kPathNotFound, "not an ordinary file", kBoardLockFileName);
    }
    const int code = DosErrorFromErrno(err, FileOperation::kCreate, true);
    ThrowRunError(code, kBoardLockFileName);
  }
  if (*state == LockState::kTaken) return BoardLock();
  std::unique_ptr<HeldHolderFile> holder;
  if (TakeHolderFile(services, once, services.clock.Elapsed() - before, waiting.notice, &holder) ==
      LockState::kTaken) {
    *state = LockState::kTaken;
    return BoardLock();  // and the OS lock goes with `lock`
  }
  // A program killed between moving a holder file aside and removing it left the moved file.
  if (holder) RemoveLeftTemporaries(services.files, {kHolderFileName});
  return BoardLock(std::move(lock), std::move(holder));
}

void GiveUpWaiting(const std::string& detail) {
  throw RunError(kGaveUpWaitingExitCode, "Gave up waiting for another Zentary program" + detail +
                                             "; nothing was changed. Try again later.");
}

BoardLock LockBoardWaitingOnConsole(Services& services) {
  Console& console = services.console;
  const std::chrono::seconds limit = ConsoleLockWait(services.environment);
  LockWaiting waiting;
  waiting.limit = limit;
  waiting.started = [&] {
    console.WriteLine(kWaitingForLockText);
    console.Flush();
  };
  waiting.notice = [&](const std::string& line) {
    console.WriteLine(line);
    console.Flush();
  };
  LockState state = LockState::kHeld;
  BoardLock lock = TakeBoardLock(services, waiting, &state);
  if (state == LockState::kTaken) {
    GiveUpWaiting(" after " + std::to_string(limit.count()) +
                  (limit.count() == 1 ? " second" : " seconds"));
  }
  if (state == LockState::kUnsupported) {
    console.WriteLine(kCannotLockText);
  }
  return lock;
}

}  // namespace zentary
