// Runs a program on Windows with its standard streams in files, as the POSIX version does.

#include <windows.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "support/run_program.h"

namespace zentary::testing {

namespace {

std::wstring Wide(const std::string& text) {
  // MultiByteToWideChar fails on a length of 0, so empty text is answered here.
  if (text.empty()) return {};
  // The first call, without a buffer, returns the number of UTF-16 units needed; the second fills
  // them in.
  int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// UTF-8 with "\n" line ends of what the console wrote into a file: OEM code page, CR LF.
std::string ConsoleText(const std::string& bytes) {
  std::string lines;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Drops a CR just when an LF follows; a lone CR stays.
    if (bytes[i] != '\r' || i + 1 >= bytes.size() || bytes[i + 1] != '\n') lines += bytes[i];
  }
  // As in Wide, the conversions take no empty input.
  if (lines.empty()) return {};
  const int size = static_cast<int>(lines.size());
  // There is no direct conversion between two code pages, so the text goes through UTF-16, each
  // step first asking for its size.
  const int n = ::MultiByteToWideChar(CP_OEMCP, 0, lines.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_OEMCP, 0, lines.data(), size, wide.data(), n);
  const int m = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(m), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, utf8.data(), m, nullptr, nullptr);
  return utf8;
}

// One argument as the C runtime of the child splits its command line again.
std::wstring Quoted(const std::wstring& argument) {
  // The quotes are put around every argument, so that empty ones and those with spaces arrive as
  // one argument.
  std::wstring out = L"\"";
  // The run of backslashes not yet written: what it becomes depends on the character after it.
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote the run is doubled and one more backslash escapes the quote itself: one
    // backslash and a quote become three backslashes and a quote. Before other characters the run
    // stays as it is.
    if (c == L'"') backslashes = backslashes * 2 + 1;
    out.append(backslashes, L'\\');
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, L'\\');
  out.push_back(L'"');
  return out;
}

// A file in the temporary directory that the child inherits as one of its standard streams.
class StreamFile {
 public:
  explicit StreamFile(const std::string& content) {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("zentary-stream-" + std::to_string(random()) + std::to_string(random()));
    // The temporary stream closes the file at the end of this statement, so the content is written
    // out before the handle below is opened. That handle starts at offset 0, where a child reading
    // it begins.
    std::ofstream(path_, std::ios::binary)
        .write(content.data(), static_cast<std::streamsize>(content.size()));
    // TRUE makes the handle inheritable; without it the child could not use it as a stream.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // Sharing for reading and writing lets readOnlyHandle open the same file while this handle is
    // open.
    handle_ = ::CreateFileW(path_.wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open a stream file");
  }
  ~StreamFile() {
    // Both handles are closed before the removal, because Windows does not delete a file that is
    // open without delete sharing.
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    if (readOnly_ != INVALID_HANDLE_VALUE) ::CloseHandle(readOnly_);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  HANDLE handle() const { return handle_; }
  // A handle of the file that only reads, so that every write to it fails; opened once.
  HANDLE readOnlyHandle() {
    if (readOnly_ == INVALID_HANDLE_VALUE) {
      SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
      readOnly_ = ::CreateFileW(path_.wstring().c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    return readOnly_;
  }
  // Gives up the main handle and reads the file by its path. Call it once, after the child has
  // ended; handle() is not valid afterwards.
  std::string Content() {
    ::CloseHandle(handle_);
    // Keeps the destructor from closing the handle a second time.
    handle_ = INVALID_HANDLE_VALUE;
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path path_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  HANDLE readOnly_ = INVALID_HANDLE_VALUE;
};

}  // namespace

// Windows has no user to switch to without a password; the read-only attribute binds everyone.
bool CanRunAsNobody() { return false; }

bool CanRunHostTools() { return false; }

void SetEnvironment(const std::string& name, const std::string& value) {
  ::_putenv_s(name.c_str(), value.c_str());
}

// On Windows an empty value removes the variable.
void UnsetEnvironment(const std::string& name) { ::_putenv_s(name.c_str(), ""); }

struct StartedProgram::Process {
  // The input file holds the child's whole standard input from the start; the other two begin
  // empty.
  explicit Process(const RunOptions& options) : in(options.input), out(""), err("") {}
  StreamFile in, out, err;
  // Null before the start and again after Wait, so non-null means there is a process to wait for
  // or to end.
  HANDLE handle = nullptr;
};

StartedProgram::StartedProgram(const std::string& program, const RunOptions& options) {
  // Both refusals come before any stream file is made.
  if (options.asNobody) throw std::runtime_error("no other user to run as on Windows");
  if (!options.outputFile.empty()) throw std::runtime_error("no output file on Windows");
  process_ = std::make_unique<Process>(options);
  // The program's name comes first, as the child takes its argv[0] from the command line.
  std::wstring commandLine = Quoted(Wide(program));
  for (const std::string& argument : options.arguments)
    commandLine += L" " + Quoted(Wide(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = process_->in.handle();
  // The child gets a valid handle on which writing fails, borrowed from the input file.
  startup.hStdOutput = options.outputClosed ? process_->in.readOnlyHandle()
                                            : process_->out.handle();
  startup.hStdError = process_->err.handle();
  // The child inherits this process's environment, with the entries asked for.
  std::vector<std::pair<std::wstring, std::optional<std::wstring>>> previous;
  // The entries are set in this process just for the start, because the child copies its
  // environment from it. Other threads see them too in the meantime.
  for (const std::string& entry : options.environment) {
    const std::wstring wide = Wide(entry);
    const std::size_t equals = wide.find(L'=');
    // For "TZ=UTC" equals is 2, the name "TZ" and the value "UTC".
    const std::wstring name = wide.substr(0, equals);
    // 32767 characters is the system's limit for a variable, so one call is enough.
    std::vector<wchar_t> old(32767);
    DWORD length = ::GetEnvironmentVariableW(name.c_str(), old.data(), 32767);
    // A length of 0 is recorded as not set, and the loop after the start then removes the
    // variable.
    previous.emplace_back(name,
                          length > 0 ? std::optional<std::wstring>(old.data()) : std::nullopt);
    ::SetEnvironmentVariableW(name.c_str(), wide.substr(equals + 1).c_str());
  }
  PROCESS_INFORMATION started{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer. TRUE lets
  // the child inherit the stream handles, and the null environment means this process's own.
  const BOOL ok = ::CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr,
                                   TRUE, 0, nullptr, nullptr, &startup, &started);
  // Runs before `ok` is looked at, so that a failed start does not skip it.
  for (const auto& [name, value] : previous) {
    ::SetEnvironmentVariableW(name.c_str(), value ? value->c_str() : nullptr);
  }
  if (!ok) throw std::runtime_error("cannot start " + program);
  ::CloseHandle(started.hThread);
  process_->handle = started.hProcess;
}

StartedProgram::~StartedProgram() {
  // Set when Wait was not called. Waiting after the termination matters: the child's handles must
  // be gone before the stream files can be deleted.
  if (process_ && process_->handle != nullptr) {
    ::TerminateProcess(process_->handle, 137);
    ::WaitForSingleObject(process_->handle, INFINITE);
    ::CloseHandle(process_->handle);
  }
}

ProgramResult StartedProgram::Wait() {
  ProgramResult result;
  // A second Wait gives the empty result with exit code -1.
  if (process_->handle == nullptr) return result;
  ::WaitForSingleObject(process_->handle, INFINITE);
  DWORD exitCode = 0;
  ::GetExitCodeProcess(process_->handle, &exitCode);
  ::CloseHandle(process_->handle);
  process_->handle = nullptr;
  result.exitCode = static_cast<int>(exitCode);
  // Read after the exit, when the output is complete; `out` is then made from these bytes.
  result.bytes = process_->out.Content();
  result.out = ConsoleText(result.bytes);
  result.err = process_->err.Content();
  return result;
}

ProgramResult RunProgram(const std::string& program, const RunOptions& options) {
  return StartedProgram(program, options).Wait();
}

}  // namespace zentary::testing
