#pragma once
// The users' running totals: one UserStatRecord per user in the UserTable, kept between runs
// in Zentary.DAT as 61-byte records.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"
#include "shared/board_lock.h"

namespace zentary {

inline constexpr const char* kDataFileName = "Zentary.DAT";
inline constexpr int kUserCapacity = 1500;
inline constexpr std::size_t kUserNameLength = 20;
inline constexpr std::size_t kDiskUserRecordSize = 61;

struct UserStatRecord {
  std::string Name;
  std::uint16_t UserNumber = 0;
  std::uint16_t Calls = 0;
  std::uint16_t Messages = 0;
  std::uint16_t Uploads = 0;
  std::uint16_t Downloads = 0;
  std::uint16_t DoorsOpened = 0;
  std::uint16_t CarrierDrops = 0;
  std::uint16_t SecurityViolations = 0;
  bool Include = false;
  // Set by the purge for a user the board no longer knows; never stored.
  bool PurgeMark = false;
};

// The counter of Category `k`, in the order calls, messages, uploads, downloads, doors
// opened, carrier drops, security violations.
inline std::uint16_t CategoryCounter(const UserStatRecord& user, int k) {
  switch (k) {
    case 0: return user.Calls;
    case 1: return user.Messages;
    case 2: return user.Uploads;
    case 3: return user.Downloads;
    case 4: return user.DoorsOpened;
    case 5: return user.CarrierDrops;
    default: return user.SecurityViolations;
  }
}

// Adds one to a counter; a counter at 65535 stays there.
inline void CountOne(std::uint16_t& counter) {
  if (counter != UINT16_MAX) ++counter;
}

// Slots 1 to UserCount() hold the users, normally by calls, highest first. Slot 0 always holds
// an empty record, and slots -1 to -40 hold the board's newest users for the newest-users list.
class UserTable {
 public:
  UserTable() : slots_(1) {}

  int UserCount() const { return static_cast<int>(slots_.size()) - 1; }
  UserStatRecord& Slot(int slot) { return slot < 0 ? newest_[-slot - 1] : slots_[slot]; }
  const UserStatRecord& Slot(int slot) const {
    return slot < 0 ? newest_[-slot - 1] : slots_[slot];
  }
  UserStatRecord& operator[](int slot) { return Slot(slot); }
  const UserStatRecord& operator[](int slot) const { return Slot(slot); }

  // Appends a user in slot UserCount() + 1.
  UserStatRecord& Append(UserStatRecord record) {
    slots_.push_back(std::move(record));
    return slots_.back();
  }
  // Removes the users for which `remove` is true, keeping the order of the others.
  template <typename Predicate>
  void RemoveIf(Predicate remove) {
    std::vector<UserStatRecord> kept(1);
    for (int i = 1; i <= UserCount(); ++i) {
      if (!remove(slots_[i])) kept.push_back(std::move(slots_[i]));
    }
    slots_ = std::move(kept);
  }
  // Empties every slot, the newest-users slots included.
  void Clear() {
    slots_.assign(1, UserStatRecord{});
    newest_.fill(UserStatRecord{});
  }

 private:
  std::vector<UserStatRecord> slots_;
  std::array<UserStatRecord, 40> newest_;
};

// Empties the table, then reads Zentary.DAT (or `fileName`) when it exists. A file whose
// length is not a whole number of records is the run-time error 100.
void LoadUserTable(Services& services, UserTable& table,
                   const std::string& fileName = kDataFileName);

// The bytes of Zentary.DAT for slots 1 to UserCount(); without `writeAll`, users carrying the
// purge mark are left out.
std::string EncodeUserTable(const UserTable& table, bool writeAll);

// Replaces Zentary.DAT with EncodeUserTable(table, writeAll), having confirmed right before
// the rename that the program still holds `lock` (BoardLock::ConfirmStillHeld).
void SaveUserTable(Services& services, const UserTable& table, bool writeAll,
                   const BoardLock& lock);

// The 61-byte disk record of a user, name blank-filled to 20 characters, reserved bytes zero.
std::string EncodeDiskUserRecord(const UserStatRecord& user);
// The user of a 61-byte disk record.
UserStatRecord DecodeDiskUserRecord(const char* record);

}  // namespace zentary
