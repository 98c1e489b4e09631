#include "platform/clock.h"

#include <thread>

namespace zentary {

// Counts from an arbitrary start, so only the difference of two readings means something; setting
// the system time does not disturb it.
std::chrono::milliseconds Clock::Elapsed() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

void Clock::Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

std::int64_t Clock::SecondsSince1970() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace zentary
