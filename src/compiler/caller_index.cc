#include "compiler/caller_index.h"

#include <cstring>
#include <utility>

namespace zentary {

namespace {
constexpr std::size_t kNotIndexed = static_cast<std::size_t>(-1);
}  // namespace

CallerIndex::CallerIndex(const UserTable& users) {
  std::size_t size = 64;
  while (size < 4 * static_cast<std::size_t>(users.UserCount() + kUserCapacity)) size *= 2;
  buckets_.assign(size, 0);
  mask_ = size - 1;
  slotHash_.assign(1, 0);
  slotHash_.reserve(static_cast<std::size_t>(users.UserCount()) + kUserCapacity + 1);
  for (int slot = 1; slot <= users.UserCount(); ++slot) {
    std::uint32_t hash = Hash(users[slot].Name);
    slotHash_.push_back(hash);
    if (Find(users, users[slot].Name) == 0) Insert(slot, hash);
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

int CallerIndex::Find(const UserTable& users, std::string_view name) const {
  std::uint32_t hash = Hash(name);
  for (std::size_t b = hash & mask_;; b = (b + 1) & mask_) {
    int slot = buckets_[b];
    if (slot == 0) return 0;
    if (slotHash_[static_cast<std::size_t>(slot)] == hash && users[slot].Name == name) return slot;
  }
}

void CallerIndex::Insert(int slot, std::uint32_t hash) {
  std::size_t b = hash & mask_;
  while (buckets_[b] != 0) b = (b + 1) & mask_;
  buckets_[b] = slot;
  if (++indexed_ * 2 > buckets_.size()) Grow();
}

void CallerIndex::Grow() {
  std::vector<std::int32_t> old = std::move(buckets_);
  buckets_.assign(old.size() * 2, 0);
  mask_ = buckets_.size() - 1;
  for (std::int32_t slot : old) {
    if (slot == 0) continue;
    std::size_t b = slotHash_[static_cast<std::size_t>(slot)] & mask_;
    while (buckets_[b] != 0) b = (b + 1) & mask_;
    buckets_[b] = slot;
  }
}

void CallerIndex::Added(const UserTable& users, int slot) {
  std::uint32_t hash = Hash(users[slot].Name);
  slotHash_.resize(static_cast<std::size_t>(slot) + 1);
  slotHash_[static_cast<std::size_t>(slot)] = hash;
  Insert(slot, hash);
}

std::size_t CallerIndex::BucketOf(int slot, std::uint32_t hash) const {
  for (std::size_t b = hash & mask_;; b = (b + 1) & mask_) {
    if (buckets_[b] == slot) return b;
    if (buckets_[b] == 0) return kNotIndexed;
  }
}

void CallerIndex::Exchanged(int slot) {
  std::size_t lower = static_cast<std::size_t>(slot);
  std::size_t upper = lower - 1;
  // The buckets still hold the old slots: find both before changing either.
  std::size_t movedUp = BucketOf(slot, slotHash_[lower]);
  std::size_t movedDown = BucketOf(slot - 1, slotHash_[upper]);
  if (movedUp != kNotIndexed) buckets_[movedUp] = slot - 1;
  if (movedDown != kNotIndexed) buckets_[movedDown] = slot;
  std::swap(slotHash_[lower], slotHash_[upper]);
}

}  // namespace zentary
