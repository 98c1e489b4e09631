#pragma once
// The temporary files that a killed run left behind.

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace zentary {

// Removes the temporary files left beside `targets` (the names, as the program knows them,
// of files it replaces): only files named as the programs name the temporaries of exactly
// these files, in their directories. Only a program that holds the board lock calls it, so
// that no other program is writing them. A directory that cannot be listed, or a leftover
// that cannot be removed, is left as it is: it does no harm.
void RemoveLeftTemporaries(FileSystem& files, const std::vector<std::string>& targets);

}  // namespace zentary
