#include "compiler/caller_index.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace zentary {

namespace {

// Two names of 20 characters alike, compared as two words and a half.
inline bool SameName(const char* a, const char* b) {
  std::uint64_t a0, a1, b0, b1;
  std::uint32_t a2, b2;
  std::memcpy(&a0, a, 8);
  std::memcpy(&b0, b, 8);
  std::memcpy(&a1, a + 8, 8);
  std::memcpy(&b1, b + 8, 8);
  std::memcpy(&a2, a + 16, 4);
  std::memcpy(&b2, b + 16, 4);
  return ((a0 ^ b0) | (a1 ^ b1) | (a2 ^ b2)) == 0;
}

}  // namespace

CallerIndex::CallerIndex(const UserTable& users) {
  const std::size_t slots = static_cast<std::size_t>(std::max(users.UserCount(), kUserCapacity));
  std::size_t size = 64;
  while (size < 2 * slots) size *= 2;
  buckets_ = std::make_unique<Bucket[]>(size);
  mask_ = size - 1;
  for (int slot = 1; slot <= users.UserCount(); ++slot) {
    const std::string& name = users[slot].Name;
    if (name.size() == kUserNameLength && Find(name.data()) == 0) Add(name.data(), slot);
  }
}

std::uint32_t CallerIndex::Hash(const char* name) {
  // Read as two words and a half straight from the name: a copy into a buffer first would make
  // the last word wait for two stores to merge.
  std::uint64_t a0, a1;
  std::uint32_t a2;
  std::memcpy(&a0, name, 8);
  std::memcpy(&a1, name + 8, 8);
  std::memcpy(&a2, name + 16, 4);
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  for (std::uint64_t part : {a0, a1, std::uint64_t{a2}}) {
    h = (h ^ part) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
  }
  return static_cast<std::uint32_t>(h);
}

int CallerIndex::Find(const char* name) const {
  const std::uint32_t hash = Hash(name);
  for (std::size_t b = hash & mask_;; b = (b + 1) & mask_) {
    const Bucket& bucket = buckets_[b];
    const std::uint32_t slot = bucket.slot.load(std::memory_order_acquire);
    if (slot == 0) return 0;
    if (bucket.hash == hash && SameName(bucket.name, name)) return static_cast<int>(slot);
  }
}

void CallerIndex::Add(const char* name, int slot) {
  const std::uint32_t hash = Hash(name);
  std::size_t b = hash & mask_;
  while (buckets_[b].slot.load(std::memory_order_relaxed) != 0) b = (b + 1) & mask_;
  Bucket& bucket = buckets_[b];
  std::memcpy(bucket.name, name, kUserNameLength);
  bucket.hash = hash;
  // The name is written before the slot that tells it is there is seen.
  bucket.slot.store(static_cast<std::uint32_t>(slot), std::memory_order_release);
}

}  // namespace zentary
