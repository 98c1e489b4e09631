#pragma once
// The printer of the tests.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace zentary {

// A printer for tests: reports the statuses it is given, one per reading (the last one
// stays), and keeps everything written and the number of jobs ended.
class FakePrinter : public Printer {
 public:
  explicit FakePrinter(std::uint8_t status = kPrinterNotBusy | kPrinterSelected)
      : statuses_{status} {}
  // Statuses reported by the next readings, in order; the last one stays.
  void SetStatuses(std::initializer_list<std::uint8_t> statuses) {
    statuses_.assign(statuses.begin(), statuses.end());
  }
  std::uint8_t Status() override {
    // A wait that would never end fails the test instead of hanging it.
    if (++readings_ > kMaxReadings) throw std::logic_error("the printer never became ready");
    std::uint8_t status = statuses_.front();
    if (statuses_.size() > 1) statuses_.pop_front();
    return status;
  }
  void Pause() override { ++pauses_; }
  void Write(std::string_view bytes) override { text_.append(bytes); }
  void EndJob() override { ++jobs_; }

  const std::string& text() const { return text_; }
  int readings() const { return readings_; }
  int pauses() const { return pauses_; }
  int jobs() const { return jobs_; }

 private:
  static constexpr int kMaxReadings = 100000;
  std::deque<std::uint8_t> statuses_;
  std::string text_;
  int readings_ = 0;
  int pauses_ = 0;
  int jobs_ = 0;
};

}  // namespace zentary
