#pragma once
// The directory of a web site while a `zentview --site` run writes it: its own lock, so that
// runs on one site take turns and each removes only what runs that ended left, and the record
// of the board directory it is written from, so that a run from another directory (a cron
// line without its cd, which finds or makes an empty board there) does not replace it.

#include <memory>
#include <string>

#include "platform/file_lock.h"
#include "platform/services.h"

namespace zentary {

// The lock file and the record of the board directory, files of the site.
inline constexpr const char* kSiteLockFile = ".zentview.lock";
inline constexpr const char* kSiteBoardFile = ".zentview-board";

// Thrown where the site records another board directory than the one it is to be written
// from; nothing of the site has been changed.
struct SiteOfAnotherBoard {
  std::string site;
  std::string recorded;  // the board directory the site was written from
  std::string board;     // the one of this run
};

// Thrown where another run has held the site's lock for longer than a run may wait.
struct SiteBusy {
  std::string site;
};

class SiteDirectory {
 public:
  // Makes a missing `directory` (not its parent), takes the site's lock (waiting while
  // another run holds it), throws SiteOfAnotherBoard where the record names another board
  // directory than `boardDirectory` (the directory of the options file, "" for the current
  // one) unless `replace`, records `boardDirectory`, and removes the temporary files that runs
  // which ended left (of the pages, the data and the record; on a file system without locks
  // only those an hour old). Any failure is the run-time error report.
  SiteDirectory(Services& services, const std::string& directory, const std::string& boardDirectory,
                bool replace);

 private:
  std::unique_ptr<FileLock> lock_;
};

}  // namespace zentary
