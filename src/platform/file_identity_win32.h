#pragma once
// Which file a Windows handle is, from what GetFileInformationByHandle says of it.

#include <windows.h>

#include "platform/file_system.h"

namespace zentary {

// The volume's serial number and the file index. Some SMB servers and NAS boxes give every
// file the index 0, which tells no file from another: then there is no identity (ENOSYS), so
// that such files are told apart by their names alone.
int FileIdentityFromInformation(const BY_HANDLE_FILE_INFORMATION& information,
                                FileIdentity* identity);

}  // namespace zentary
