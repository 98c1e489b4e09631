#include "convert/data_20.h"

#include "convert/range_check.h"
#include "platform/input_file.h"
#include "platform/output_file.h"
#include "shared/board_commit.h"
#include "shared/user_table.h"

namespace zentary {

namespace {

constexpr std::size_t kUserNumberOffset = 21;
constexpr std::size_t kIncludeOffset = 37;
constexpr const char* kActivityLogName = "ACTIVITY.LOG";

// The number is stored low byte first: bytes 0x2C 0x01 at offsets 21 and 22 give 300. The casts to
// unsigned char keep a byte above 127 from being sign-extended into the high half.
std::uint16_t UserNumberOf(const std::string& record) {
  return static_cast<std::uint16_t>(
      static_cast<unsigned char>(record[kUserNumberOffset]) |
      (static_cast<unsigned char>(record[kUserNumberOffset + 1]) << 8));
}

}  // namespace

std::vector<std::string> ReadRelease1Records(Services& services) {
  std::vector<std::string> records;
  std::unique_ptr<InputFile> opened = OpenOrdinaryFile(services.files, kDataFileName);
  if (!opened) return records;
  InputFile& file = *opened;
  std::uint64_t size = file.Size();
  // Counts by whole records, so a file of 100 bytes enters the loop twice and the second ReadExact
  // meets only 39 of its 61 bytes.
  for (std::uint64_t position = 0; position < size; position += kDiskUserRecordSize) {
    // Tested before the read: exactly 1000 records pass, and the 1001st stops the run.
    if (records.size() == kRelease1UserCapacity) {
      ThrowRangeError(kDataFileName,
                      "more than " + std::to_string(kRelease1UserCapacity) + " records");
    }
    std::string record(kDiskUserRecordSize, '\0');
    file.ReadExact(record.data(), kDiskUserRecordSize);
    records.push_back(std::move(record));
  }
  file.Close();
  return records;
}

void SetIncludeFlags(std::vector<std::string>& records,
                     const std::array<std::uint16_t, kExcludedUserCount>& excluded) {
  for (std::string& record : records) {
    std::uint16_t number = UserNumberOf(record);
    bool include = true;
    // Unused slots of the list hold 0, so a record with user number 0 is excluded as well.
    for (std::uint16_t user : excluded) {
      if (number == user) include = false;
    }
    // The flag is the byte value 1 or 0, not the character '1' or '0'.
    record[kIncludeOffset] = include ? 1 : 0;
  }
}

std::optional<std::uint64_t> ActivityLogSize(Services& services,
                                             const std::string& activityLogPath) {
  // Joined without a separator: the path must be empty or already end in one, which ReadOptions15
  // sees to.
  std::string name = activityLogPath + kActivityLogName;
  std::unique_ptr<InputFile> log = OpenOrdinaryFile(services.files, name);
  if (!log) return std::nullopt;
  std::uint64_t size = log->Size();
  log->Close();
  return size;
}

bool ConvertDataTo20(Services& services, const Options20& options, BoardLock& lock) {
  std::vector<std::string> records = ReadRelease1Records(services);
  lock.NoteDataFileRead(services);
  SetIncludeFlags(records, options.ExcludedUsers);
  std::optional<std::uint64_t> logSize = ActivityLogSize(services, options.ActivityLogPath);

  std::string bytes;
  for (const std::string& record : records) bytes += record;
  OutputFile data(services, kDataFileName, Durability::kSynced);
  data.Write(bytes);
  OutputFile marker(services, kResumeMarkerFileName, Durability::kSynced);
  marker.Write(std::to_string(logSize.value_or(0)) + "\r\n");
  // The converted totals and the marker take effect together.
  BoardCommit commit(services, lock);
  commit.SetDataFile(data, bytes);
  commit.Add(marker);
  commit.Commit();
  return logSize.has_value();
}

}  // namespace zentary
