/*
 * Builds user records for tests from short lists of counts. Users and UsersFile both pass their
 * entries through User, so a table and a data file made from the same list hold the same records.
 */
#include "support/users.h"

namespace zentary::testing {

std::string PaddedName(std::string_view name) {
  std::string padded(name);
  padded.resize(kUserNameLength, ' ');
  return padded;
}

UserStatRecord User(const UserCounts& counts) {
  UserStatRecord user;
  user.Name = counts.name;
  user.Calls = counts.calls;
  user.Messages = counts.messages;
  user.CarrierDrops = counts.drops;
  // UserCounts has no field for this; a test that wants a user left out clears it afterwards.
  user.Include = true;
  return user;
}

UserTable Users(std::initializer_list<UserCounts> users) {
  UserTable table;
  for (const UserCounts& counts : users) table.Append(User(counts));
  return table;
}

std::string UsersFile(std::initializer_list<UserCounts> users) {
  std::string bytes;
  for (const UserCounts& counts : users) bytes += EncodeDiskUserRecord(User(counts));
  return bytes;
}

}  // namespace zentary::testing
