#include "compiler/caller_index.h"

#include <algorithm>
#include <cstring>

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
  buckets_ = std::make_unique<std::atomic<std::uint64_t>[]>(size);
  for (std::size_t b = 0; b < size; ++b) buckets_[b].store(0, std::memory_order_relaxed);
  mask_ = size - 1;
  names_.resize(slots + 1);
  for (int slot = 1; slot <= users.UserCount(); ++slot) {
    const std::string& name = users[slot].Name;
    if (name.size() == kUserNameLength && Find(name.data()) == 0) Add(name.data(), slot);
  }
}

std::uint32_t CallerIndex::Hash(const char* name) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  std::uint64_t chunk[3] = {0, 0, 0};
  std::memcpy(chunk, name, kUserNameLength);
  for (std::uint64_t part : chunk) {
    h = (h ^ part) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
  }
  return static_cast<std::uint32_t>(h);
}

int CallerIndex::Find(const char* name) const {
  const std::uint32_t hash = Hash(name);
  for (std::size_t b = hash & mask_;; b = (b + 1) & mask_) {
    const std::uint64_t entry = buckets_[b].load(std::memory_order_acquire);
    if (entry == 0) return 0;
    if (static_cast<std::uint32_t>(entry >> 32) != hash) continue;
    const auto slot = static_cast<std::uint32_t>(entry);
    if (SameName(names_[slot].text, name)) return static_cast<int>(slot);
  }
}

void CallerIndex::Add(const char* name, int slot) {
  std::memcpy(names_[static_cast<std::size_t>(slot)].text, name, kUserNameLength);
  const std::uint32_t hash = Hash(name);
  std::size_t b = hash & mask_;
  while (buckets_[b].load(std::memory_order_relaxed) != 0) b = (b + 1) & mask_;
  // The name is written before the entry that leads to it is seen.
  buckets_[b].store((std::uint64_t{hash} << 32) | static_cast<std::uint32_t>(slot),
                    std::memory_order_release);
}

}  // namespace zentary
