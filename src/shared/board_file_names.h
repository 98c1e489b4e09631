#pragma once
// The rules that keep a name taken from a setting inside the board: what a bulletin's base
// name may be, and which files no list file may replace. zentary applies them as it writes
// (every list file goes through ListTargets, src/lists/list_targets.h); zentinst as a name is
// typed.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "shared/options.h"

namespace zentary {

// What is wrong with `name` as a DOS base name of a bulletin file, or nothing when it is one:
// 1 to 8 characters, each a letter A-Z or a-z, a digit, '_' or '-' (so no NUL, blank, dot,
// drive or separator), and not a DOS device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, in
// any case). The text reads after the name, e.g. "is longer than 8 characters"; at most 37
// characters.
std::optional<std::string> BaseNameFault(std::string_view name);

// What is wrong with `name` as a plain file name of the board's folder ("BASE" or
// "BASE.EXT", BASE as BaseNameFault wants it and EXT 1 to 3 of its characters, no path), or
// nothing when it is one.
std::optional<std::string> PlainFileNameFault(std::string_view name);

inline constexpr std::size_t kListFileNameLength = 53;

// The name of a list file: OutputPath, base name, ".", extension, cut to 53 characters.
std::string ListFileName(const OptionsRecord& options, const std::string& baseName,
                         const std::string& extension);

// The names of the files of every list and triple list of `options`, plain and in colour,
// enabled or not.
std::vector<std::string> EveryListFileName(const OptionsRecord& options);

// True for CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9 in any case.
bool IsDeviceName(std::string_view baseName);

// The files a list file must never replace, as the suite and the board read or keep them:
// every Zentary.* file of the board's directory (the working directory), the board's user
// file, the activity log of the options and every log Zentary.NOD names. A name is guarded
// when it names one of them: by its name (letter case, '/' or '\', "." and ".." aside), and,
// where the file system tells files apart, by the file it opens (a link, another spelling of a
// directory) and by its directory being the board's (a Zentary.* file not yet made).
class BoardFiles {
 public:
  // Reads the board's directory and opens the files to tell them; a file that exists but
  // cannot be read is the run-time error report.
  BoardFiles(FileSystem& files, const OptionsRecord& options,
             const std::vector<std::string>& furtherLogs);

  // The board's file that writing `dosName` would replace, as the board names it
  // ("Zentary.DAT", "USERFILE.DAT", "LOGS\ACTIVITY.LOG"), or nothing when it replaces none.
  // `hostPath` is where `dosName` resolves (FileSystem::Resolve, or a caller's listing). An
  // existing file that cannot be read is the run-time error report, as for every file read.
  std::optional<std::string> Replaced(const std::string& dosName, const std::string& hostPath);

 private:
  struct Kept {
    std::string name;  // as the board names it
    std::string key;   // NameKey of the name
    std::optional<FileIdentity> identity;
  };
  std::optional<FileIdentity> IdentityOf(const std::string& hostPath);
  bool IsBoardDirectory(const std::string& directoryKey, const std::string& hostDirectory);

  FileSystem& files_;
  std::vector<Kept> kept_;
  // A Zentary.* file of the board's directory by which another spelling of that directory is
  // known, with its identity; none where the file system cannot tell.
  std::string probeName_;
  std::optional<FileIdentity> probeIdentity_;
  std::map<std::string, bool> boardDirectories_;  // by directory key
};

// `name` as DOS compares names: in capitals, '\' for '/', "." steps dropped and "x\.." steps
// taken back ("LISTS\..\ZENTARY.DAT" is "ZENTARY.DAT").
std::string NameKey(std::string_view name);

}  // namespace zentary
