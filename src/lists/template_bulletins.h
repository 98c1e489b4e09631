#pragma once
// The bulletins of the sysop's own design that Zentary.PER asks for ("NAME template FILE"):
// the template FILE of the board's folder filled from the users and the history, written
// as NAME in colour and plain. A bad template is reported and its bulletin left unwritten;
// the run goes on.

#include <cstdint>
#include <optional>
#include <string>

#include "lists/list_targets.h"
#include "lists/period_bulletins.h"
#include "platform/file_system.h"
#include "platform/services.h"

namespace zentary {

// When the template was last changed (nanoseconds, as FileSystem::ModifiedTime gives it);
// nothing where no ordinary file of that name stands.
std::optional<std::int64_t> TemplateModifiedTime(FileSystem& files, const std::string& name);

// Fills template `templateFile` from `source` and writes bulletin `baseName` of it through
// `targets`, as of day `today`.
void WriteTemplateBulletin(ListTargets& targets, const PeriodSource& source,
                           const std::string& baseName, const std::string& templateFile, int today);

}  // namespace zentary
