// The shim of .ci/granted-locks.c built for the tests: preloaded into a program, every OS
// lock is granted and none taken, as a network client holding a caching lease grants them.
#undef _GNU_SOURCE  // the C file defines it, as g++ already does
extern "C" {
#include "../../../.ci/granted-locks.c"
}
