#include "compiler/template_bulletins.h"

#include <memory>

#include "compiler/report_files.h"
#include "compiler/run_history.h"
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

void ReportTemplate(CompilerState& state, const std::string& templateFile,
                    const std::string& text) {
  ReportError(state.services, "Template " + templateFile + text);
}

void ReportSkipped(CompilerState& state, const std::string& templateFile,
                   const std::string& problem, const std::string& baseName) {
  ReportTemplate(state, templateFile, " " + problem + "; " + baseName + " is not written.");
}

// The template's bytes, or nothing when it is bad (reported).
std::optional<std::string> ReadTemplate(CompilerState& state, const std::string& baseName,
                                        const std::string& templateFile) {
  try {
    FileKind found = FileKind::kMissing;
    std::unique_ptr<InputFile> file = OpenOrdinaryFile(state.services.files, templateFile, &found);
    if (!file) {
      ReportSkipped(state, templateFile,
                    found == FileKind::kMissing ? "is missing" : "is no ordinary file", baseName);
      return {};
    }
    const std::uint64_t size = file->Size();
    if (size > kMaxTemplateSize) {
      ReportSkipped(state, templateFile, "is larger than 64 KiB", baseName);
      return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file->ReadExact(bytes.data(), bytes.size());
    file->Close();
    return bytes;
  } catch (const RunError& error) {
    ReportSkipped(state, templateFile, std::string("cannot be read (") + error.what() + ")",
                  baseName);
    return {};
  }
}

bool ColourFilesOn(const OptionsRecord& options) {
  return !TrimControls(options.AnsiExtension).empty();
}

}  // namespace

bool IsTemplateFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string::npos;
}

std::optional<std::int64_t> TemplateModifiedTime(FileSystem& files, const std::string& name) {
  const std::string path = files.Resolve(name);
  std::int64_t time = 0;
  if (files.Kind(path) != FileKind::kRegular || files.ModifiedTime(path, &time) != 0) return {};
  return time;
}

void WriteTemplateBulletin(CompilerState& state, const std::string& baseName,
                           const std::string& templateFile, int today) {
  const OptionsRecord& options = state.options;
  const std::string plainName = ListFileName(options, baseName, options.AsciiExtension);
  const std::string colourName = ListFileName(options, baseName, options.AnsiExtension);
  const bool colour = ColourFilesOn(options);
  if (SameIgnoringCase(plainName, templateFile) ||
      (colour && SameIgnoringCase(colourName, templateFile))) {
    ReportSkipped(state, templateFile, "is the bulletin's own file", baseName);
    return;
  }
  const std::optional<std::string> bytes = ReadTemplate(state, baseName, templateFile);
  if (!bytes) return;

  // The newest users come from the board user file, read only for a template that shows them.
  const int newestRead =
      UpperCaseAscii(*bytes).find("NEWEST_USERS") == std::string::npos
          ? 0
          : ReadNewestUsers(state.services, options, state.users, kMaxNewestUsers);
  int offset = 0;
  BoardFigures figures(BoardFiguresSource{RankSource{state.users, state.PointWeights, newestRead},
                                          RunHistory(state), options.BoardName,
                                          state.services.clock.NowWithOffset(&offset), today});
  const FilledTemplate filled = FillTemplate(*bytes, figures);
  if (!filled.complete) {
    ReportSkipped(state, templateFile,
                  "line " + std::to_string(filled.badLine) + ": " + filled.badCode +
                      " runs past column " + std::to_string(kTemplateColumns),
                  baseName);
    return;
  }
  for (const UnknownTemplateCode& unknown : filled.unknownCodes) {
    ReportTemplate(
        state, templateFile,
        " line " + std::to_string(unknown.line) + ": unknown code " + unknown.code + ".");
  }
  for (const bool inColour : {false, true}) {
    if (inColour && !colour) continue;
    OutputFile file(state.services, inColour ? colourName : plainName, kListFileDurability);
    file.Write(inColour ? filled.colour : filled.plain);
    file.Commit();
  }
}

}  // namespace zentary
