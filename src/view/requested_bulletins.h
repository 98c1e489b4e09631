#pragma once
// The bulletins that the board's Zentary.PER asks zentary for, as the site finds their files:
// whatever a line asks for (a period list, the last callers, the totals, a chart, a
// template), it names the bulletin's base name first, and zentary writes that base name with
// the plain and the colour extension like every list.

#include <string>
#include <vector>

#include "platform/services.h"

namespace zentary {

// The base names of the lines of `requestsFile` (the board's Zentary.PER), in their order,
// each once whatever its case: the first word of every line that is neither blank nor begins
// with ";" or "#", where it is a DOS base name as zentary wants it (BaseNameFault,
// shared/board_file_names.h), so that no name leads out of the list files' directory. No file:
// none. A failing read is the run-time error report.
std::vector<std::string> RequestedBulletins(FileSystem& files, const std::string& requestsFile);

}  // namespace zentary
