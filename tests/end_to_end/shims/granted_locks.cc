// Preloaded into a program, every record lock and flock is granted at once and none is
// taken, as a network client that holds a caching lease grants them: the OS lock no longer
// excludes, and what still does is the holder file. The same shim as .ci/granted-locks.c,
// which .ci/cross-lock builds with the C compiler; the tests build this one with theirs.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

#include <cstdarg>

// NOLINTBEGIN: the C library's variadic fcntl is interposed as the C library declares it.
namespace {

bool Granted(int cmd, void* arg) {
  switch (cmd) {
    case F_SETLK:
    case F_SETLKW:
    case F_OFD_SETLK:
    case F_OFD_SETLKW: return true;
    case F_GETLK:
    case F_OFD_GETLK: static_cast<struct flock*>(arg)->l_type = F_UNLCK; return true;
    default: return false;
  }
}

using Fcntl = int (*)(int, int, ...);

int Forward(const char* name, Fcntl* real, int fd, int cmd, void* arg) {
  if (Granted(cmd, arg)) return 0;
  if (*real == nullptr) *real = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, name));
  return (*real)(fd, cmd, arg);
}

}  // namespace

extern "C" {

int fcntl(int fd, int cmd, ...) {
  static Fcntl real = nullptr;
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  return Forward("fcntl", &real, fd, cmd, arg);
}

int fcntl64(int fd, int cmd, ...) {
  static Fcntl real = nullptr;
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  return Forward("fcntl64", &real, fd, cmd, arg);
}

int flock(int, int) { return 0; }

}  // extern "C"
// NOLINTEND
