#include "view/site_directory.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <vector>

#include "platform/input_file.h"
#include "platform/output_file.h"
#include "platform/run_error.h"
#include "platform/temporary_name.h"
#include "text/text.h"

namespace zentary {

namespace {

// How long a run waits for another run on the same site: far longer than a run takes.
constexpr std::chrono::minutes kLockWait{2};
// Where the site cannot be locked, a temporary file this old is a leftover.
constexpr std::int64_t kLeftoverAgeSeconds = 3600;
// A record longer than this is no path.
constexpr std::size_t kRecordLimit = 64 * 1024;

std::string Joined(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory.back() == '/' || directory.back() == '\\') {
    return directory + name;
  }
  return directory + HostPathSeparator() + name;
}

void MakeMissingDirectory(FileSystem& files, const std::string& directory) {
  const std::string hostDirectory = files.Resolve(directory);
  const FileKind kind = files.Kind(hostDirectory);
  if (kind == FileKind::kMissing) {
    if (int err = files.NewDirectory(hostDirectory)) {
      ThrowRunError(
          err == ENOENT ? kPathNotFound : DosErrorFromErrno(err, FileOperation::kCreate, true),
          directory);
    }
    return;
  }
  if (kind != FileKind::kDirectory) ThrowRunError(kPathNotFound, "not a directory", directory);
}

// The board directory as the host names it whatever way it is given.
std::string FullBoardDirectory(FileSystem& files, const std::string& boardDirectory) {
  const std::string host = files.Resolve(boardDirectory.empty() ? "." : boardDirectory);
  std::string full;
  return files.FullPath(host, &full) == 0 ? full : host;
}

// The board directory the site records, or nothing where no record stands.
std::optional<std::string> RecordedBoard(FileSystem& files, const std::string& record) {
  std::unique_ptr<InputFile> file = OpenOrdinaryFile(files, record);
  if (!file) return std::nullopt;
  std::string text(std::min<std::uint64_t>(file->Size(), kRecordLimit), '\0');
  text.resize(file->Read(text.data(), text.size()));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// Whether `name` is the temporary file of one of the site's files.
bool IsSiteTemporary(const std::string& name) {
  const std::optional<std::string> target = TargetOfTemporaryName(name);
  if (!target) return false;
  const std::string key = UpperCaseAscii(*target);
  return key == "STATS.JSON" || key.ends_with(".HTML") || key == UpperCaseAscii(kSiteBoardFile);
}

void RemoveLeftovers(Services& services, const std::string& directory, bool locked) {
  FileSystem& files = services.files;
  const std::string hostDirectory = files.Resolve(directory);
  std::vector<std::string> names;
  if (files.ListDirectory(hostDirectory, &names) != 0) return;
  const std::int64_t now = services.clock.SecondsSince1970();
  for (const std::string& name : names) {
    if (!IsSiteTemporary(name)) continue;
    const std::string path = Joined(hostDirectory, name);
    if (files.Kind(path) != FileKind::kRegular) continue;
    std::int64_t modified = 0;
    if (!locked && (files.ModifiedTime(path, &modified) != 0 ||
                    now - modified / 1'000'000'000 < kLeftoverAgeSeconds)) {
      continue;
    }
    files.Remove(path);
  }
}

}  // namespace

SiteDirectory::SiteDirectory(Services& services, const std::string& directory,
                             const std::string& boardDirectory, bool replace) {
  FileSystem& files = services.files;
  MakeMissingDirectory(files, directory);
  const std::string lockFile = Joined(files.Resolve(directory), kSiteLockFile);
  LockWaiting waiting;
  waiting.limit = kLockWait;
  LockState state = LockState::kUnsupported;
  if (int err = WaitForLock(services.locks, lockFile, waiting, &state, &lock_)) {
    ThrowRunError(DosErrorFromErrno(err, FileOperation::kCreate, true),
                  Joined(directory, kSiteLockFile));
  }
  if (state == LockState::kTaken) throw SiteBusy{directory};

  const std::string record = Joined(directory, kSiteBoardFile);
  const std::string board = FullBoardDirectory(files, boardDirectory);
  const std::optional<std::string> recorded = RecordedBoard(files, record);
  if (recorded && *recorded != board && !replace) {
    throw SiteOfAnotherBoard{directory, *recorded, board};
  }
  RemoveLeftovers(services, directory, state == LockState::kHeld);
  if (recorded != board) {
    OutputFile file(services, record, Durability::kOrdinary, TargetName::kExact);
    file.Write(board + "\n");
    file.Commit();
  }
}

}  // namespace zentary
