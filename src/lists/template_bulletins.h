#pragma once
// The bulletins of the sysop's own design that Zentary.PER asks for ("NAME template FILE"):
// the template FILE of the board's folder filled from the users and the history, written
// as NAME in colour and plain. A bad template is reported and its bulletin left unwritten;
// the run goes on.

#include <cstdint>
#include <optional>
#include <string>

#include "lists/period_bulletins.h"
#include "platform/file_system.h"
#include "platform/services.h"

namespace zentary {

// True for a name that can be a template's: a file of the board's folder, so no path and
// no drive.
bool IsTemplateFileName(const std::string& name);

// When the template was last changed (nanoseconds, as FileSystem::ModifiedTime gives it);
// nothing where no ordinary file of that name stands.
std::optional<std::int64_t> TemplateModifiedTime(FileSystem& files, const std::string& name);

// Fills template `templateFile` from `source` and writes bulletin `baseName` of it, as of day
// `today`.
void WriteTemplateBulletin(Services& services, const PeriodSource& source,
                           const std::string& baseName, const std::string& templateFile, int today);

}  // namespace zentary
