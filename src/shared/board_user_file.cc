#include "shared/board_user_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/input_file.h"
#include "shared/error_log.h"
#include "text/national_upper.h"
#include "text/text.h"

namespace zentary {

namespace {
constexpr const char* kReadingLine = "Reading user database";
}  // namespace

std::string BoardUserFileName(const OptionsRecord& options) {
  return options.UserFilePath + options.UserFileName;
}

std::string BoardUserName(const char* record) {
  std::size_t length = static_cast<unsigned char>(record[kBoardUserNameOffset]);
  return std::string(record + kBoardUserNameOffset + 1, std::min(length, kUserNameLength));
}

std::uint16_t BoardUserCalls(const char* record) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(record) + kBoardUserCallsOffset;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

int ReadNewestUsers(Services& services, const OptionsRecord& options, UserTable& users,
                    int wanted) {
  const std::string name = BoardUserFileName(options);
  // Opened read-only and without a lock, so the board may hold the file open.
  std::unique_ptr<InputFile> opened = OpenOrdinaryFile(services.files, name);
  if (!opened) {
    ReportError(services, "User data file missing! " + name);
    return 0;
  }
  services.console.WriteLine(kReadingLine);
  InputFile& file = *opened;
  const std::uint64_t size = file.Size();
  const std::uint64_t records = size / kBoardUserRecordSize;
  const std::uint64_t last = static_cast<std::uint64_t>(std::clamp(wanted, 0, kMaxNewestUsers));
  // The last `last` records, or every record after record 0 when there are not so many.
  std::uint64_t position = 0;
  if (records > last) {
    position = (records - last) * kBoardUserRecordSize;
    file.Seek(position);
  } else if (records > 0) {
    char skipped[kBoardUserRecordSize];
    file.ReadExact(skipped, kBoardUserRecordSize);  // record 0, which is no user
    position = kBoardUserRecordSize;
  }
  // Reading goes on while the position is below the size, so an incomplete last record is
  // a failed read (error 100) rather than a silently shortened list.
  int read = 0;
  char record[kBoardUserRecordSize];
  while (position < size) {
    file.ReadExact(record, kBoardUserRecordSize);
    position += kBoardUserRecordSize;
    ++read;
    UserStatRecord& slot = users.Slot(-read);
    slot.Name = BoardUserName(record);
    slot.Calls = BoardUserCalls(record);
  }
  file.Close();
  return read;
}

void ScanBoardUserNames(Services& services, const OptionsRecord& options,
                        const std::function<void(const std::string&)>& action) {
  services.console.WriteLine(kReadingLine);
  InputFile file(services.files, BoardUserFileName(options));
  const std::uint64_t size = file.Size();
  char record[kBoardUserRecordSize];
  std::uint64_t position = 0;
  if (size >= kBoardUserRecordSize) {
    file.ReadExact(record, kBoardUserRecordSize);  // record 0, which is no user
    position = kBoardUserRecordSize;
  }
  while (position < size) {
    file.ReadExact(record, kBoardUserRecordSize);
    position += kBoardUserRecordSize;
    std::string name = TrimControls(BoardUserName(record));
    UpperCaseNational(name);
    action(name);
  }
  file.Close();
}

}  // namespace zentary
