#include "compiler/report_files.h"

namespace zentary {

void WriteReportFiles(CompilerState&) {}

}  // namespace zentary
