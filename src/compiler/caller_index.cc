#include "compiler/caller_index.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zentary {

CallerIndex::CallerIndex(const UserTable& users) {
  std::size_t size = 64;
  while (size < 2 * static_cast<std::size_t>(users.UserCount() + kUserCapacity)) size *= 2;
  buckets_.assign(size, 0);
  mask_ = size - 1;
  std::size_t room = static_cast<std::size_t>(users.UserCount()) + kUserCapacity + 1;
  idOfSlot_.reserve(room);
  slotOfId_.reserve(room);
  hashOfId_.reserve(room);
  nameOfId_.reserve(room);
  idOfSlot_.push_back(0);  // slot 0, never looked up
  slotOfId_.push_back(0);
  hashOfId_.push_back(0);
  nameOfId_.push_back({});
  for (int slot = 1; slot <= users.UserCount(); ++slot) {
    const std::string& name = users[slot].Name;
    bool first = Find(users, name) == 0;
    auto id = static_cast<std::int32_t>(slotOfId_.size());
    idOfSlot_.push_back(id);
    slotOfId_.push_back(slot);
    hashOfId_.push_back(Hash(name));
    nameOfId_.push_back(FullNameOf(name));
    if (first) Insert(id);
  }
}

std::uint32_t CallerIndex::Hash(std::string_view name) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ name.size();
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, name.data() + i, 8);
    h = (h ^ chunk) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, name.data() + i, name.size() - i);
  h = (h ^ tail) * 0x94D049BB133111EBULL;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h);
}

CallerIndex::FullName CallerIndex::FullNameOf(std::string_view name) {
  FullName full{};
  full.full = name.size() == kUserNameLength;
  if (full.full) std::memcpy(full.text, name.data(), kUserNameLength);
  return full;
}

int CallerIndex::Find(const UserTable& users, std::string_view name) const {
  std::uint32_t hash = Hash(name);
  bool full = name.size() == kUserNameLength;
  for (std::size_t b = hash & mask_;; b = (b + 1) & mask_) {
    std::uint64_t entry = buckets_[b];
    if (entry == 0) return 0;
    if (static_cast<std::uint32_t>(entry >> 32) != hash) continue;
    auto id = static_cast<std::size_t>(static_cast<std::uint32_t>(entry) - 1);
    if (full) {
      const FullName& known = nameOfId_[id];
      if (known.full && std::memcmp(known.text, name.data(), kUserNameLength) == 0) return slotOfId_[id];
    } else if (users[slotOfId_[id]].Name == name) {
      return slotOfId_[id];
    }
  }
}

void CallerIndex::Insert(std::int32_t id) {
  if ((indexed_ + 1) * 2 > buckets_.size()) {
    std::vector<std::uint64_t> old = std::move(buckets_);
    buckets_.assign(old.size() * 2, 0);
    mask_ = buckets_.size() - 1;
    indexed_ = 0;
    for (std::uint64_t entry : old) {
      if (entry != 0) Insert(static_cast<std::int32_t>(static_cast<std::uint32_t>(entry) - 1));
    }
  }
  std::uint32_t hash = hashOfId_[static_cast<std::size_t>(id)];
  std::size_t b = hash & mask_;
  while (buckets_[b] != 0) b = (b + 1) & mask_;
  buckets_[b] = (std::uint64_t{hash} << 32) | static_cast<std::uint32_t>(id + 1);
  ++indexed_;
}

void CallerIndex::Added(const UserTable& users, int slot) {
  auto id = static_cast<std::int32_t>(slotOfId_.size());
  idOfSlot_.resize(static_cast<std::size_t>(slot) + 1);
  idOfSlot_[static_cast<std::size_t>(slot)] = id;
  slotOfId_.push_back(slot);
  hashOfId_.push_back(Hash(users[slot].Name));
  nameOfId_.push_back(FullNameOf(users[slot].Name));
  Insert(id);
}

void CallerIndex::MovedUp(int from, int to) {
  auto first = idOfSlot_.begin() + to;
  auto last = idOfSlot_.begin() + from;
  std::rotate(first, last, last + 1);
  for (int slot = to; slot <= from; ++slot) {
    slotOfId_[static_cast<std::size_t>(idOfSlot_[static_cast<std::size_t>(slot)])] = slot;
  }
}

}  // namespace zentary
