#pragma once
// The one door through which every list file is begun (the all-time lists, the triple lists,
// the period bulletins, the last callers and every other bulletin kind): a list file that
// would replace a file of the board (BoardFiles, shared/board_file_names.h) is reported
// through the error log and not written, and the run goes on. The names are looked up in one
// listing of their directory, so that a run writing thousands of new files does not read the
// whole directory again for each.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lists/list_layout.h"
#include "platform/output_file.h"
#include "platform/services.h"
#include "shared/board_file_names.h"
#include "shared/options.h"

namespace zentary {

class ListTargets {
 public:
  // For the board of `options`, whose Zentary.NOD names `furtherLogs`.
  ListTargets(Services& services, const OptionsRecord& options,
              const std::vector<std::string>& furtherLogs);

  // Begins list file `dosName` (a name as ListFileName makes it) with `durability`
  // (kListFileDurability, lists/list_layout.h, for every list and bulletin); null,
  // after a line in the error log that names the list and the board's file, when the list
  // would replace a file of the board. A failed create is the run-time error report, as for
  // every OutputFile.
  std::unique_ptr<OutputFile> Begin(const std::string& dosName,
                                    Durability durability = kListFileDurability);

  // The services the files are written with, for a writer that reads or reports besides.
  Services& services() const { return services_; }

 private:
  // Where `dosName` is: its directory as Resolve finds it, its last part as an entry of that
  // directory has it in any case, or as written where none does.
  std::string HostPath(const std::string& dosName);

  Services& services_;
  BoardFiles boardFiles_;
  struct Directory {
    std::string hostPath;                        // "" for the working directory
    std::map<std::string, std::string> entries;  // by the name in capitals
    std::set<std::string> exact;                 // the names as they are
  };
  std::map<std::string, Directory> directories_;  // by the DOS name of the directory
};

}  // namespace zentary
