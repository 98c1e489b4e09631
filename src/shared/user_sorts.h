#pragma once
// The two sorts of the UserTable: one Shell sort with a fixed gap sequence and two keys.
// Both clear the console screen first.

#include "platform/console.h"
#include "shared/user_table.h"

namespace zentary {

// Sorts slots 1 to n by calls, highest first.
void SortByCalls(Console& console, UserTable& table, int n);
// Sorts by calls only when slots 1 to UserCount() are out of that order.
void SortByCallsIfNeeded(Console& console, UserTable& table);
// The same sort, for a program that only reads the table and has no screen to clear: the
// users end up in the order zentary ranks them in.
void SortByCallsIfNeededQuietly(UserTable& table);
// Sorts slots 1 to n by name, lowest first, comparing the bytes as stored.
void SortByName(Console& console, UserTable& table, int n);

}  // namespace zentary
