// Holder files of a Windows host. The file is created with CREATE_NEW, which the server of a
// share decides, and read without buffering, so that the redirector asks the server. A
// process is named by its number and its creation time; under wine, whose process numbers
// are those of one wineserver, the system names the wine prefix too, and a Linux program's
// numbers are never compared with wine's.

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/holder_file.h"
#include "platform/temporary_name.h"
#include "platform/win32_errors.h"
#include "text/cp437.h"

namespace zentary {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kMostRead = 4096;  // also a multiple of every sector size

int WriteAllAt(HANDLE handle, const std::string& content, bool flush) {
  OVERLAPPED at{};  // offset 0
  DWORD written = 0;
  if (!::WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written, &at) ||
      written != content.size()) {
    return LastErrorAsErrno();
  }
  return !flush || ::FlushFileBuffers(handle) ? 0 : LastErrorAsErrno();
}

class Win32HolderFileHandle : public HolderFileHandle {
 public:
  explicit Win32HolderFileHandle(HANDLE handle) : handle_(handle) {}
  ~Win32HolderFileHandle() override { ::CloseHandle(handle_); }
  int Rewrite(const std::string& content) override { return WriteAllAt(handle_, content, true); }

 private:
  HANDLE handle_;
};

std::int64_t FileTimeValue(const FILETIME& time) {
  return static_cast<std::int64_t>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) |
                                   time.dwLowDateTime);
}

// The wine prefix whose wineserver numbers this process, or "" outside wine.
std::string WinePrefix() {
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr || ::GetProcAddress(ntdll, "wine_get_version") == nullptr) return "";
  const char* prefix = std::getenv("WINEPREFIX");
  return prefix != nullptr && *prefix != '\0' ? prefix : "~/.wine";
}

std::string HostName() {
  wchar_t name[256];
  DWORD size = 256;
  if (!::GetComputerNameExW(ComputerNameDnsHostname, name, &size)) return "";
  std::string host;
  for (DWORD i = 0; i < size; ++i) host.push_back(name[i] < 128 ? static_cast<char>(name[i]) : '?');
  return host;
}

// The creation time of the running process `pid`, or 0 when there is none.
std::int64_t CreationOf(DWORD pid, bool* known) {
  *known = true;
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) {
    // A process that this user may not ask about still runs.
    *known = ::GetLastError() != ERROR_ACCESS_DENIED;
    return 0;
  }
  FILETIME created{}, exited{}, kernel{}, user{};
  DWORD code = 0;
  std::int64_t value = 0;
  if (::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE &&
      ::GetProcessTimes(process, &created, &exited, &kernel, &user)) {
    value = FileTimeValue(created);
  }
  ::CloseHandle(process);
  return value;
}

class Win32HolderFiles : public HolderFiles {
 public:
  int Create(const std::string& hostPath, const std::string& content,
             std::unique_ptr<HolderFileHandle>* handle) override {
    const std::wstring name = Cp437ToWide(hostPath);
    HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastErrorAsErrno();
    if (int err = WriteAllAt(file, content, true)) {
      ::CloseHandle(file);
      ::DeleteFileW(name.c_str());
      return err;
    }
    *handle = std::make_unique<Win32HolderFileHandle>(file);
    return 0;
  }

  int Read(const std::string& hostPath, std::string* content, std::int64_t* modified) override {
    const std::wstring name = Cp437ToWide(hostPath);
    HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_NO_BUFFERING, nullptr);
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_INVALID_PARAMETER) {
      file = ::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE) return LastErrorAsErrno();
    // Unbuffered reads want a buffer aligned to the sector, which a page is.
    void* buffer = ::VirtualAlloc(nullptr, kMostRead, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    DWORD got = 0;
    FILETIME written{};
    int err = 0;
    if (buffer == nullptr) {
      err = ENOMEM;
    } else if (!::ReadFile(file, buffer, kMostRead, &got, nullptr) ||
               !::GetFileTime(file, nullptr, nullptr, &written)) {
      err = LastErrorAsErrno();
    } else {
      content->assign(static_cast<const char*>(buffer), got);
      // 100 ns ticks since 1601 to seconds since 1970.
      *modified = FileTimeValue(written) / 10000000 - 11644473600LL;
    }
    if (buffer != nullptr) ::VirtualFree(buffer, 0, MEM_RELEASE);
    ::CloseHandle(file);
    return err;
  }

  int Rename(const std::string& from, const std::string& to) override {
    return ::MoveFileExW(Cp437ToWide(from).c_str(), Cp437ToWide(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING)
               ? 0
               : LastErrorAsErrno();
  }

  int RenameNoReplace(const std::string& from, const std::string& to) override {
    return ::MoveFileExW(Cp437ToWide(from).c_str(), Cp437ToWide(to).c_str(), 0)
               ? 0
               : LastErrorAsErrno();
  }

  int Remove(const std::string& hostPath) override {
    return ::DeleteFileW(Cp437ToWide(hostPath).c_str()) ? 0 : LastErrorAsErrno();
  }

  ProcessIdentity ThisProcess() override {
    ProcessIdentity self;
    self.host = HostName();
    const std::string prefix = WinePrefix();
    self.system = prefix.empty() ? "windows" : "wine " + prefix;
    self.pid = ::GetCurrentProcessId();
    FILETIME created{}, exited{}, kernel{}, user{};
    if (::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) {
      self.started = std::to_string(FileTimeValue(created));
    }
    return self;
  }

  ProcessState StateOf(const ProcessIdentity& identity) override {
    bool known = true;
    const std::int64_t created = CreationOf(static_cast<DWORD>(identity.pid), &known);
    if (!known) return ProcessState::kRuns;
    return created != 0 && std::to_string(created) == identity.started ? ProcessState::kRuns
                                                                       : ProcessState::kEnded;
  }
};

// The armed holder file; a console event runs on a thread of its own, which may do anything.
struct Armed {
  bool armed = false;
  std::string path;
  std::string prefix;
  std::string claim;
};
Armed g_armed;

}  // namespace

HolderFiles& HostHolderFiles() {
  static Win32HolderFiles files;
  return files;
}

void ArmRemovalOnSignal(const std::string& hostPath, const std::string& prefix,
                        const std::string& claimPath) {
  g_armed = Armed{true, hostPath, prefix, claimPath};
}

void DisarmRemovalOnSignal() { g_armed.armed = false; }

void RemoveArmedHolderFile() {
  if (!g_armed.armed) return;
  g_armed.armed = false;
  HolderFiles& files = HostHolderFiles();
  std::unique_ptr<HolderFileHandle> claim;
  if (files.Create(g_armed.claim, "", &claim) != 0) return;  // another program is removing it
  claim.reset();
  const std::size_t slash = g_armed.path.find_last_of("\\/");
  const std::string dir = slash == std::string::npos ? "" : g_armed.path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? g_armed.path
                                                      : g_armed.path.substr(slash + 1);
  const std::string aside = dir + TemporaryFileName(name, UnpredictableNumber());
  std::string content;
  std::int64_t modified = 0;
  if (files.Read(g_armed.path, &content, &modified) == 0 && content.starts_with(g_armed.prefix) &&
      files.Rename(g_armed.path, aside) == 0) {
    files.Remove(aside);
  }
  files.Remove(g_armed.claim);
}

}  // namespace zentary
