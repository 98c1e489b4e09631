#include "shared/lists_due.h"

#include "platform/input_file.h"
#include "shared/output_file.h"

namespace zentary {

bool MarkListsDue(Services& services) {
  if (ListsMarkedDue(services)) return false;
  // Empty, so that it takes no room on a disk that is full: its being there is what counts.
  OutputFile file(services, kListsDueFileName, Durability::kSynced);
  file.Commit();
  return true;
}

bool ListsMarkedDue(Services& services) {
  return OrdinaryFileExists(services.files, kListsDueFileName);
}

void ClearListsDue(Services& services) {
  if (!ListsMarkedDue(services)) return;
  services.files.Remove(services.files.Resolve(kListsDueFileName));
}

}  // namespace zentary
