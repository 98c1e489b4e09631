#pragma once
// The printer of the printed user listing: a status byte as a PC's printer BIOS reports it for
// the first parallel port, and a text stream. On the host it is the first parallel port when
// the machine has one, else the system print spooler; tests use the fake printer below.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zentary {

// Bits of the printer status byte.
inline constexpr std::uint8_t kPrinterNotBusy = 0x80;
inline constexpr std::uint8_t kPrinterAcknowledge = 0x40;
inline constexpr std::uint8_t kPrinterOutOfPaper = 0x20;
inline constexpr std::uint8_t kPrinterSelected = 0x10;
inline constexpr std::uint8_t kPrinterIoError = 0x08;
inline constexpr std::uint8_t kPrinterTimeOut = 0x01;

// The run-time error number of a failed write to the printer (device write fault).
inline constexpr int kDeviceWriteFault = 160;

class Printer {
 public:
  virtual ~Printer() = default;
  // The printer's status byte as the printer BIOS would report it now.
  virtual std::uint8_t Status() = 0;
  // Waits a moment before the status is read again, so that a wait for the printer does not
  // keep the processor busy.
  virtual void Pause() {}
  // Sends bytes to the printer; a failure is the run-time error report (error 160).
  virtual void Write(std::string_view bytes) = 0;
  // Ends a print job: whatever is still held back reaches the printer (the spooler receives
  // the whole job here). A failure is the run-time error report (error 160).
  virtual void EndJob() {}
};

// The host's printer: /dev/lp0 when it opens and reports its status, its status (LPGETSTATUS)
// mapped onto the PC status byte; otherwise the spooler command `lp`, else `lpr`, found on
// PATH (absolute directories only) and run without a shell with the job on its standard
// input. The spooler reports ready (0x90) while such a command exists, else an I/O error.
Printer& HostPrinter();

// The status byte of a parallel port as its status register reads (as Linux's LPGETSTATUS
// gives it): the BIOS inverts the acknowledge and error lines and keeps the top five bits.
constexpr std::uint8_t StatusFromPortRegister(int portRegister) {
  return static_cast<std::uint8_t>((portRegister ^ 0x48) & 0xF8);
}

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
