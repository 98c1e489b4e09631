#pragma once
// User tables built from a list of names and counts, in place of a loop of records in every
// test: `Users({{"ANN", 5}, {"BOB", 3}})`.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "shared/user_table.h"

namespace zentary::testing {

// One user of a table: the name as stored, the calls, and the messages and carrier drops that
// a test may want besides; the user is included in the lists.
struct UserCounts {
  std::string name;
  std::uint16_t calls = 0;
  std::uint16_t messages = 0;
  std::uint16_t drops = 0;
};

// `name` as a user record stores it: filled with blanks (or cut) to the width of the name field.
std::string PaddedName(std::string_view name);

// The record of one user.
UserStatRecord User(const UserCounts& counts);

// A table of the users in the order given (slot 1 first).
UserTable Users(std::initializer_list<UserCounts> users);

// The bytes of a data file (Zentary.DAT) that holds the users in the order given.
std::string UsersFile(std::initializer_list<UserCounts> users);

}  // namespace zentary::testing
