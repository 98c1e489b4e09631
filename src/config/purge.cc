#include "config/purge.h"

#include "platform/input_file.h"
#include "shared/board_user_file.h"
#include "shared/error_log.h"
#include "shared/logged_name.h"
#include "shared/user_sorts.h"
#include "text/national_upper.h"
#include "text/text.h"

namespace zentary {

std::string NormalizedUserName(std::string_view name) {
  std::string normalized = TrimControls(Cut(name, kUserNameLength));
  UpperCaseNational(normalized);
  return normalized;
}

void NormalizeAndMarkUsers(UserTable& users) {
  for (int i = 1; i <= users.UserCount(); ++i) {
    users[i].Name = NormalizedUserName(users[i].Name);
    users[i].PurgeMark = true;
  }
}

void KeepBoardUser(UserTable& users, const std::string& name) {
  int low = 1;
  int high = users.UserCount();
  while (low <= high) {
    int middle = (low + high) / 2;
    int order = name.compare(users[middle].Name);
    if (order < 0) {
      high = middle - 1;
    } else if (order > 0) {
      low = middle + 1;
    } else {
      // Users of the same name stand together in name order: keep them all.
      for (int i = middle; i >= 1 && users[i].Name == name; --i) users[i].PurgeMark = false;
      for (int i = middle + 1; i <= users.UserCount() && users[i].Name == name; ++i) {
        users[i].PurgeMark = false;
      }
      return;
    }
  }
}

bool PurgeAgainstBoardUserFile(Services& services, const OptionsRecord& options, UserTable& users,
                               const BoardLock& lock) {
  if (!OrdinaryFileExists(services.files, BoardUserFileName(options))) {
    ReportError(services, "User data file missing! " + options.UserFileName);
    return false;
  }
  // Normalizing before the sort keeps the order that the binary search relies on.
  NormalizeAndMarkUsers(users);
  SortByName(services.console, users, users.UserCount());
  ScanBoardUserNames(services, options, [&users](const std::string& name) {
    KeepBoardUser(users, name);
    // The compile names a long name's caller as the log's line cuts it.
    for (const std::string& logged : {LoggedNameAtField(name), LoggedNameAfterBlank(name)}) {
      if (logged != name) KeepBoardUser(users, logged);
    }
  });
  SortByCallsIfNeeded(services.console, users);
  SaveUserTable(services, users, false, lock);
  // The file no longer holds the purged users; neither does the table from now on.
  users.RemoveIf([](const UserStatRecord& user) { return user.PurgeMark; });
  return true;
}

}  // namespace zentary
