// The printer of a Windows host: LPT1 when the machine has it, else the default printer
// through the spooler as a RAW job (the listing's code page 437 bytes as they are, as the
// printer of a PC takes them).

#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/run_error.h"

namespace zentary {

namespace {

[[noreturn]] void ThrowDeviceWriteFault(const std::string& device) {
  throw RunError(kDeviceWriteFault, "Runtime error " + std::to_string(kDeviceWriteFault) +
                                        ": device write fault: " + device);
}

// The name of the default printer, or empty when there is none.
std::wstring DefaultPrinter() {
  DWORD size = 0;
  ::GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  std::vector<wchar_t> name(size);
  if (!::GetDefaultPrinterW(name.data(), &size)) return {};
  return std::wstring(name.data());
}

// Sends `job` as one RAW document to the printer `name`. True when all of it was taken.
bool SpoolRaw(const std::wstring& name, const std::string& job) {
  HANDLE printer = nullptr;
  if (!::OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &printer, nullptr)) return false;
  wchar_t documentName[] = L"Zentary user listing";
  wchar_t dataType[] = L"RAW";
  DOC_INFO_1W document{documentName, nullptr, dataType};
  bool sent = false;
  if (::StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&document)) != 0) {
    if (::StartPagePrinter(printer)) {
      DWORD written = 0;
      sent = job.empty() || (::WritePrinter(printer, const_cast<char*>(job.data()),
                                            static_cast<DWORD>(job.size()), &written) &&
                             written == job.size());
      sent = ::EndPagePrinter(printer) && sent;
    }
    sent = ::EndDocPrinter(printer) && sent;
  }
  ::ClosePrinter(printer);
  return sent;
}

class Win32Printer : public Printer {
 public:
  ~Win32Printer() override {
    if (port_ != INVALID_HANDLE_VALUE) ::CloseHandle(port_);
  }

  // The port gives no status a program may read; one that opened counts as ready, and a
  // printer that is not fails the write.
  std::uint8_t Status() override {
    Choose();
    if (port_ != INVALID_HANDLE_VALUE) return kPrinterNotBusy | kPrinterSelected;
    return DefaultPrinter().empty() ? kPrinterIoError : kPrinterNotBusy | kPrinterSelected;
  }

  void Pause() override { ::Sleep(100); }

  void Write(std::string_view bytes) override {
    Choose();
    if (port_ == INVALID_HANDLE_VALUE) {
      job_.append(bytes);  // the job goes out as a whole at its end
      return;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
      DWORD written = 0;
      if (!::WriteFile(port_, bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                       &written, nullptr) ||
          written == 0) {
        ThrowDeviceWriteFault("LPT1");
      }
      done += written;
    }
  }

  void EndJob() override {
    if (port_ != INVALID_HANDLE_VALUE || job_.empty()) return;
    std::string job = std::move(job_);
    job_.clear();
    std::wstring name = DefaultPrinter();
    if (name.empty() || !SpoolRaw(name, job)) ThrowDeviceWriteFault("the default printer");
  }

 private:
  // The port is used when it opens; the choice holds for the run.
  void Choose() {
    if (chosen_) return;
    chosen_ = true;
    port_ = ::CreateFileW(L"\\\\.\\LPT1", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  }

  bool chosen_ = false;
  HANDLE port_ = INVALID_HANDLE_VALUE;
  std::string job_;
};

}  // namespace

Printer& HostPrinter() {
  static Win32Printer printer;
  return printer;
}

}  // namespace zentary
