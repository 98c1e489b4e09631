#include "lists/period_bulletins.h"

#include <cstdio>
#include <limits>
#include <map>
#include <memory>

#include "lists/colours.h"
#include "lists/list_layout.h"
#include "lists/ranking.h"
#include "lists/single_list.h"
#include "lists/template_bulletins.h"
#include "shared/calendar.h"
#include "text/text.h"

namespace zentary {

namespace {

// The last callers' box: one cell as wide as the two cells of a two-column list.
constexpr std::size_t kLastCallsInner = 71;

std::string CompiledAt(const RunTime& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", time.local.month % 100,
                time.local.day % 100, time.local.hour % 100, time.local.minute % 100);
  return text;
}

void WriteLastCalls(ListTargets& targets, const PeriodSource& source,
                    const PeriodBulletin& bulletin, const std::string& extension,
                    const ListAppearance& a) {
  const Participants participants(source.users);
  const std::vector<LastCall> calls =
      LastCallsShown(source.history, participants, static_cast<std::size_t>(bulletin.places));
  const std::unique_ptr<OutputFile> opened =
      targets.Begin(ListFileName(source.options, bulletin.baseName, extension));
  if (!opened) return;
  OutputFile& file = *opened;
  file.Write(a.ClearScreen);
  file.Write(a.Background);
  WriteTitleBox(file, a, "LAST " + std::to_string(calls.size()) + " CALLERS", kLastCallsInner);
  file.Write(BoxLine(box::kLeftTee, box::kHorizontal, box::kRightTee, 1, kLastCallsInner));
  file.Put(box::kVertical);
  file.Write(a.Legend);
  file.Write(PadRight("     NAME", 27) + "COMPILED      MSG   UL   DL DOOR  SEC ENDED  ");
  file.Write(a.Frame);
  file.Put(box::kVertical);
  file.Write(kLineEnd);
  file.Write(BoxLine(box::kLeftTee, box::kHorizontal, box::kRightTee, 1, kLastCallsInner));
  int place = 0;
  for (const LastCall& call : calls) {
    file.Put(box::kVertical);
    file.Write(a.Integer);
    file.Write(RightAlign(++place, 4));
    file.Write("> ");
    file.Write(a.Name);
    WriteName(file, PadRight(call.name, kUserNameLength));
    file.Write(a.Value);
    file.Put(' ');
    file.Write(CompiledAt(call.compiled));
    for (std::uint16_t n :
         {call.messages, call.uploads, call.downloads, call.doorsOpened, call.securityViolations}) {
      file.Write(RightAlign(n, 5));
    }
    file.Write(call.endedNormally ? " NORMAL " : " DROP   ");
    file.Write(a.Frame);
    file.Put(box::kVertical);
    file.Write(kLineEnd);
  }
  file.Write(BoxLine(box::kBottomLeft, box::kHorizontal, box::kBottomRight, 1, kLastCallsInner));
  WriteCreditLine(file, a);
  file.Commit();
}

// A period list: the single list of the bulletin's list over a table of the period's counts,
// with the list's columns and order and the bulletin's name and places.
void WritePeriodList(ListTargets& targets, const PeriodSource& source,
                     const PeriodBulletin& bulletin, const UserTable& period,
                     const std::string& extension, const ListAppearance& appearance) {
  OptionsRecord options = source.options;
  ListSettings& list = options.Lists[bulletin.listId];
  list.FileName = bulletin.baseName;
  list.Number = bulletin.places;
  const std::unique_ptr<OutputFile> file =
      targets.Begin(ListFileName(options, list.FileName, extension));
  if (!file) return;
  WriteSingleList(*file, options, RankSource{period, source.weights}, bulletin.listId, appearance,
                  std::string(ListTitle(bulletin.listId)) + " " + PeriodTitle(bulletin.period));
  file->Commit();
}

}  // namespace

const char* PeriodTitle(Period period) { return PeriodRowOf(period).title; }

std::vector<std::string> PeriodBulletinFiles(const OptionsRecord& options,
                                             const std::vector<PeriodBulletin>& bulletins,
                                             bool enabledOnly) {
  std::vector<std::string> names;
  for (const PeriodBulletin& bulletin : bulletins) {
    names.push_back(ListFileName(options, bulletin.baseName, options.AsciiExtension));
    if (!enabledOnly || ColourFilesOn(options)) {
      names.push_back(ListFileName(options, bulletin.baseName, options.AnsiExtension));
    }
  }
  return names;
}

bool PeriodBulletinsAreDue(FileSystem& files, const OptionsRecord& options,
                           const std::vector<PeriodBulletin>& bulletins, int today) {
  std::int64_t newestSource = std::numeric_limits<std::int64_t>::min();
  for (const char* source : {kOptionsFileName, kPeriodRequestsFileName}) {
    const std::string path = files.Resolve(source);
    std::int64_t time = 0;
    if (files.Kind(path) == FileKind::kRegular && files.ModifiedTime(path, &time) == 0) {
      newestSource = std::max(newestSource, time);
    }
  }
  for (const PeriodBulletin& bulletin : bulletins) {
    // A template's bulletin follows the template too.
    std::int64_t newest = newestSource;
    if (!bulletin.templateFile.empty()) {
      newest = std::max(newest, TemplateModifiedTime(files, bulletin.templateFile)
                                    .value_or(std::numeric_limits<std::int64_t>::min()));
    }
    for (const std::string& name : PeriodBulletinFiles(options, {bulletin}, true)) {
      const std::string path = files.Resolve(name);
      std::int64_t time = 0;
      if (files.Kind(path) != FileKind::kRegular || files.ModifiedTime(path, &time) != 0 ||
          time <= newest) {
        return true;
      }
      int offset = 0;
      if (DayNumber(LocalTimeAt(time / 1000000000, &offset)) != today) return true;
    }
  }
  return false;
}

void WritePeriodBulletins(ListTargets& targets, const PeriodSource& source,
                          const std::vector<PeriodBulletin>& bulletins, int today) {
  const OptionsRecord& options = source.options;
  const bool colour = ColourFilesOn(options);
  const ListAppearance plain;
  const ListAppearance coloured = ColourAppearance(options);
  // The table of each period's counts, made once for all the bulletins of the period.
  std::map<Period, UserTable> periods;
  auto periodTable = [&](Period period) -> const UserTable& {
    auto [table, made] = periods.try_emplace(period);
    if (made) table->second = PeriodTable(source.history, source.users, PeriodDays(period, today));
    return table->second;
  };
  for (const PeriodBulletin& bulletin : bulletins) {
    if (!bulletin.templateFile.empty()) {
      WriteTemplateBulletin(targets, source, bulletin.baseName, bulletin.templateFile, today);
      continue;
    }
    for (const bool inColour : {false, true}) {
      if (inColour && !colour) continue;
      const std::string& extension = inColour ? options.AnsiExtension : options.AsciiExtension;
      const ListAppearance& appearance = inColour ? coloured : plain;
      if (bulletin.lastCalls) {
        WriteLastCalls(targets, source, bulletin, extension, appearance);
      } else {
        WritePeriodList(targets, source, bulletin, periodTable(bulletin.period), extension,
                        appearance);
      }
    }
  }
}

}  // namespace zentary
