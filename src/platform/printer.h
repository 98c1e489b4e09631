#pragma once
// The printer of the printed user listing: a status byte as a PC's printer BIOS reports it for
// the first parallel port, and a text stream. On the host it is the first parallel port when
// the machine has one, else the system print spooler.

#include <cstdint>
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

}  // namespace zentary
