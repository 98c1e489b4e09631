/*
 * Joins the two halves of the file index into one 64-bit number, and leaves `*identity` untouched
 * when it returns ENOSYS.
 */
#include "platform/file_identity_win32.h"

#include <cerrno>

namespace zentary {

int FileIdentityFromInformation(const BY_HANDLE_FILE_INFORMATION& information,
                                FileIdentity* identity) {
  const std::uint64_t index = (std::uint64_t{information.nFileIndexHigh} << 32) |
                              information.nFileIndexLow;
  if (index == 0) return ENOSYS;
  identity->device = information.dwVolumeSerialNumber;
  identity->file = index;
  return 0;
}

}  // namespace zentary
