/* Preloaded into a program (and into the wineserver that takes a wine program's locks), it
   grants every record lock and flock at once and takes none, as a network client that holds
   a caching lease does: the OS lock no longer excludes, and what still does is the holder
   file. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/file.h>

static int Granted(int cmd, void* arg) {
  switch (cmd) {
    case F_SETLK:
    case F_SETLKW:
    case F_OFD_SETLK:
    case F_OFD_SETLKW: return 1;
    case F_GETLK:
    case F_OFD_GETLK: ((struct flock*)arg)->l_type = F_UNLCK; return 1;
    default: return 0;
  }
}

#define FORWARD(name)                                                  \
  int name(int fd, int cmd, ...) {                                     \
    static int (*real)(int, int, ...);                                 \
    va_list args;                                                      \
    va_start(args, cmd);                                               \
    void* arg = va_arg(args, void*);                                   \
    va_end(args);                                                      \
    if (Granted(cmd, arg)) return 0;                                   \
    if (!real) real = (int (*)(int, int, ...))dlsym(RTLD_NEXT, #name); \
    return real(fd, cmd, arg);                                         \
  }
FORWARD(fcntl)
FORWARD(fcntl64)

int flock(int fd, int operation) {
  (void)fd;
  (void)operation;
  return 0;
}
