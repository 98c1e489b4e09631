/*
 * Builds one table row by binding the settings of a single list to entry fields, so that the
 * options record itself is edited.
 */
#include "config/list_rows.h"

#include "config/list_labels.h"

namespace zentary {

void AddListRow(EntryScreen& entry, OptionsRecord& options, int listId, int row, long maxNumber,
                bool withPoints) {
  ListSettings& list = options.Lists[static_cast<std::size_t>(listId)];
  AddUnsignedField(entry, {ListLabel(listId), row, 1, row, 18}, "9", 2, 3, list.Columns);
  // Only the first field has a prompt; the others rely on the heading line above.
  AddYesNoField(entry, {"", row, 1, row, 24}, "!", list.Down);
  AddUnsignedField(entry, {"", row, 1, row, 30}, "99999", 0, maxNumber, list.Number);
  AddTextField(entry, {"", row, 1, row, 42}, 8, list.FileName);
  if (withPoints) {
    AddSignedField(entry, {"", row, 1, row, 60}, "######", -32768, 32767, list.Points);
  }
}

}  // namespace zentary
