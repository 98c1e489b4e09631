// Preloaded into a program, it treats the program's reads of files named Zentary.HLD as a
// Linux CIFS client treats a handle that holds a lease: a closed handle is kept open for a
// second and given back to the next open of the same name with the same flags, and while one
// is kept the name exists for the client (an exclusive create fails with EEXIST, whatever the
// server has). A lock call on such a handle makes the client close the file's handles at
// close(); a rename or removal of the name closes the kept ones. An exclusive create, a link
// or a rename that may not replace onto the name is refused alike. A name that an open found
// also exists for the client for a second after (its attribute time), unless a stat that
// has to ask the server (AT_STATX_FORCE_SYNC) finds it gone. And as a Samba server does, the
// removal of a name (of the holder file's temporaries) while a handle opened by that name is
// open waits for the handle's close, and meanwhile every open of the file fails with EINVAL.
// Only what the board lock's holder file meets is modelled.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kKeptFor{1};   // the client's closetimeo
constexpr std::chrono::seconds kNameKept{1};  // and its actimeo

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

struct Handle {
  std::string path;
  int flags = 0;
};

struct Kept {
  int fd;
  Handle handle;
  Clock::time_point closed;
};

struct Client {
  std::mutex mutex;
  std::map<int, Handle> open;  // read handles of the name
  std::vector<Kept> kept;
  std::set<std::string> closeOnLock;
  std::map<std::string, Clock::time_point> found;  // when an open last found the name
  std::map<int, std::string> createdBy;            // a temporary's handles, by the name they opened
  std::map<int, std::string> removalPending;       // and the removals that wait for their close
  std::set<ino_t> pending;                         // the files of those
};

Client& TheClient() {
  static auto* client = new Client;  // never destroyed: calls come until the process ends
  return *client;
}

bool IsHolderTemporary(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return std::strncmp(slash != nullptr ? slash + 1 : path, ".Zentary.HLD.", 13) == 0;
}

// Whether the file at `path` waits for its removal; the client's mutex is held.
bool RemovalPending(const Client& client, const char* path) {
  struct stat st;
  return !client.pending.empty() && ::stat(path, &st) == 0 && client.pending.count(st.st_ino) != 0;
}

bool IsHolderFile(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return std::strcmp(slash != nullptr ? slash + 1 : path, "Zentary.HLD") == 0;
}

int RealClose(int fd) {
  static auto* real = Real<int (*)(int)>("close");
  return real(fd);
}

// Closes the kept handles that `drop` chooses; the client's mutex is held.
template <typename Drop>
void CloseKept(Client& client, Drop drop) {
  std::erase_if(client.kept, [&](const Kept& k) {
    if (!drop(k)) return false;
    RealClose(k.fd);
    return true;
  });
}

// A rename or removal of the name by the client itself: it forgets the name too.
void CloseKeptOf(const char* path) {
  if (!IsHolderFile(path)) return;
  Client& client = TheClient();
  const std::lock_guard<std::mutex> lock(client.mutex);
  CloseKept(client, [&](const Kept& k) { return k.handle.path == path; });
  client.found.erase(path);
}

// An open of the name as the client answers it, or -2 when the real open is to be made.
int ClientOpen(const char* path, int flags) {
  Client& client = TheClient();
  const std::lock_guard<std::mutex> lock(client.mutex);
  const Clock::time_point now = Clock::now();
  CloseKept(client, [&](const Kept& k) { return now - k.closed >= kKeptFor; });
  const auto found = client.found.find(path);
  if ((flags & O_CREAT) != 0 && found != client.found.end() && now - found->second < kNameKept) {
    errno = EEXIST;
    return -1;
  }
  for (auto k = client.kept.begin(); k != client.kept.end(); ++k) {
    if (k->handle.path != path) continue;
    if ((flags & O_CREAT) != 0) {
      errno = EEXIST;
      return -1;
    }
    if (k->handle.flags == flags) {
      const int fd = k->fd;
      client.open[fd] = k->handle;
      client.kept.erase(k);
      ::lseek(fd, 0, SEEK_SET);  // a new open file on the same server handle
      return fd;
    }
  }
  return -2;
}

int Open(int dir, const char* path, int flags, mode_t mode) {
  static auto* real = Real<int (*)(int, const char*, int, ...)>("openat");
  if (IsHolderTemporary(path)) {
    const int fd = real(dir, path, flags, mode);
    if (fd >= 0 && (flags & O_CREAT) != 0) {
      Client& client = TheClient();
      const std::lock_guard<std::mutex> lock(client.mutex);
      client.createdBy[fd] = path;
    }
    return fd;
  }
  if (!IsHolderFile(path)) return real(dir, path, flags, mode);
  {
    Client& client = TheClient();
    const std::lock_guard<std::mutex> lock(client.mutex);
    if (RemovalPending(client, path)) {
      errno = EINVAL;
      return -1;
    }
  }
  const int answered = ClientOpen(path, flags);
  if (answered != -2) return answered;
  const int fd = real(dir, path, flags, mode);
  if (fd >= 0) {
    Client& client = TheClient();
    const std::lock_guard<std::mutex> lock(client.mutex);
    client.found[path] = Clock::now();
    if ((flags & O_CREAT) == 0) client.open[fd] = Handle{path, flags};
  }
  return fd;
}

mode_t ModeOf(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

bool IsLockCall(int cmd) {
  return cmd == F_GETLK || cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_GETLK ||
         cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW;
}

int Fcntl(const char* name, int fd, int cmd, void* arg) {
  if (IsLockCall(cmd)) {
    Client& client = TheClient();
    const std::lock_guard<std::mutex> lock(client.mutex);
    const auto open = client.open.find(fd);
    if (open != client.open.end()) client.closeOnLock.insert(open->second.path);
  }
  auto* real = Real<int (*)(int, int, ...)>(name);
  return real(fd, cmd, arg);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return Open(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return Open(AT_FDCWD, path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return Open(dir, path, flags, mode);
}

int close(int fd) {
  Client& client = TheClient();
  {
    const std::lock_guard<std::mutex> lock(client.mutex);
    client.createdBy.erase(fd);
    const auto removal = client.removalPending.find(fd);
    if (removal != client.removalPending.end()) {
      struct stat st;
      if (::fstat(fd, &st) == 0) client.pending.erase(st.st_ino);
      static auto* realUnlink = Real<int (*)(const char*)>("unlink");
      realUnlink(removal->second.c_str());
      client.removalPending.erase(removal);
    }
    const auto open = client.open.find(fd);
    if (open != client.open.end()) {
      const Handle handle = open->second;
      client.open.erase(open);
      if (client.closeOnLock.count(handle.path) == 0) {
        client.kept.push_back(Kept{fd, handle, Clock::now()});
        return 0;
      }
    }
  }
  return RealClose(fd);
}

int fcntl(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  return Fcntl("fcntl", fd, cmd, arg);
}

int fcntl64(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  return Fcntl("fcntl64", fd, cmd, arg);
}

int statx(int dir, const char* path, int flags, unsigned mask, struct statx* st) {
  static auto* real = Real<int (*)(int, const char*, int, unsigned, struct statx*)>("statx");
  const int result = real(dir, path, flags, mask, st);
  if (result != 0 && errno == ENOENT && (flags & AT_STATX_FORCE_SYNC) != 0 && IsHolderFile(path)) {
    Client& client = TheClient();
    const std::lock_guard<std::mutex> lock(client.mutex);
    client.found.erase(path);
    errno = ENOENT;
  }
  return result;
}

int rename(const char* from, const char* to) {
  CloseKeptOf(from);
  CloseKeptOf(to);
  static auto* real = Real<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  // A new name that the client takes as existing is refused by the client itself.
  if ((flags & RENAME_NOREPLACE) != 0 && IsHolderFile(to) && ClientOpen(to, O_CREAT) == -1) {
    return -1;
  }
  CloseKeptOf(from);
  CloseKeptOf(to);
  static auto* real = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  return real(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to) {
  if (IsHolderFile(to) && ClientOpen(to, O_CREAT) == -1) return -1;
  CloseKeptOf(from);
  static auto* real = Real<int (*)(const char*, const char*)>("link");
  const int result = real(from, to);
  if (result == 0 && IsHolderFile(to)) {
    Client& client = TheClient();
    const std::lock_guard<std::mutex> lock(client.mutex);
    client.found[to] = Clock::now();
  }
  return result;
}

int unlink(const char* path) {
  if (IsHolderTemporary(path)) {
    Client& client = TheClient();
    const std::lock_guard<std::mutex> lock(client.mutex);
    for (const auto& [fd, name] : client.createdBy) {
      struct stat st;
      if (name != path || client.removalPending.count(fd) != 0 || ::fstat(fd, &st) != 0) continue;
      client.removalPending[fd] = name;
      client.pending.insert(st.st_ino);
      return 0;
    }
  }
  CloseKeptOf(path);
  static auto* real = Real<int (*)(const char*)>("unlink");
  return real(path);
}

}  // extern "C"
