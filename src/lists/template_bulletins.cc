#include "lists/template_bulletins.h"

#include <memory>

#include "lists/bulletin_template.h"
#include "lists/list_layout.h"
#include "lists/ranking.h"
#include "platform/input_file.h"
#include "platform/run_error.h"
#include "shared/board_user_file.h"
#include "shared/error_log.h"
#include "text/text.h"

namespace zentary {

namespace {

void ReportTemplate(Services& services, const std::string& templateFile, const std::string& text) {
  ReportError(services, "Template " + templateFile + text);
}

void ReportSkipped(Services& services, const std::string& templateFile, const std::string& problem,
                   const std::string& baseName) {
  ReportTemplate(services, templateFile, " " + problem + "; " + baseName + " is not written.");
}

// The template's bytes, or nothing when it is bad (reported).
std::optional<std::string> ReadTemplate(Services& services, const std::string& baseName,
                                        const std::string& templateFile) {
  try {
    FileKind found = FileKind::kMissing;
    std::unique_ptr<InputFile> file = OpenOrdinaryFile(services.files, templateFile, &found);
    if (!file) {
      ReportSkipped(services, templateFile,
                    found == FileKind::kMissing ? "is missing" : "is no ordinary file", baseName);
      return {};
    }
    const std::uint64_t size = file->Size();
    if (size > kMaxTemplateSize) {
      ReportSkipped(services, templateFile, "is larger than 64 KiB", baseName);
      return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file->ReadExact(bytes.data(), bytes.size());
    file->Close();
    return bytes;
  } catch (const RunError& error) {
    ReportSkipped(services, templateFile, std::string("cannot be read (") + error.what() + ")",
                  baseName);
    return {};
  }
}

}  // namespace

std::optional<std::int64_t> TemplateModifiedTime(FileSystem& files, const std::string& name) {
  const std::string path = files.Resolve(name);
  std::int64_t time = 0;
  if (files.Kind(path) != FileKind::kRegular || files.ModifiedTime(path, &time) != 0) return {};
  return time;
}

void WriteTemplateBulletin(ListTargets& targets, const PeriodSource& source,
                           const std::string& baseName, const std::string& templateFile,
                           int today) {
  Services& services = targets.services();
  const OptionsRecord& options = source.options;
  const std::string plainName = ListFileName(options, baseName, options.AsciiExtension);
  const std::string colourName = ListFileName(options, baseName, options.AnsiExtension);
  const bool colour = ColourFilesOn(options);
  if (SameIgnoringCase(plainName, templateFile) ||
      (colour && SameIgnoringCase(colourName, templateFile))) {
    ReportSkipped(services, templateFile, "is the bulletin's own file", baseName);
    return;
  }
  const std::optional<std::string> bytes = ReadTemplate(services, baseName, templateFile);
  if (!bytes) return;

  // The newest users come from the board user file, read (beside a copy of the table) only
  // for a template that shows them.
  std::optional<UserTable> withNewest;
  int newestRead = 0;
  if (UpperCaseAscii(*bytes).find("NEWEST_USERS") != std::string::npos) {
    withNewest.emplace(source.users);
    newestRead = ReadNewestUsers(services, options, *withNewest, kMaxNewestUsers);
  }
  int offset = 0;
  BoardFigures figures(BoardFiguresSource{
      RankSource{withNewest ? *withNewest : source.users, source.weights, newestRead},
      source.history, options.BoardName, services.clock.NowWithOffset(&offset), today});
  const FilledTemplate filled = FillTemplate(*bytes, figures);
  if (!filled.complete) {
    ReportSkipped(services, templateFile,
                  "line " + std::to_string(filled.badLine) + ": " + filled.badCode +
                      " runs past column " + std::to_string(kTemplateColumns),
                  baseName);
    return;
  }
  for (const UnknownTemplateCode& unknown : filled.unknownCodes) {
    ReportTemplate(
        services, templateFile,
        " line " + std::to_string(unknown.line) + ": unknown code " + unknown.code + ".");
  }
  for (const bool inColour : {false, true}) {
    if (inColour && !colour) continue;
    const std::unique_ptr<OutputFile> file = targets.Begin(inColour ? colourName : plainName);
    if (!file) continue;  // it would replace a file of the board (reported)
    file->Write(inColour ? filled.colour : filled.plain);
    file->Commit();
  }
}

}  // namespace zentary
