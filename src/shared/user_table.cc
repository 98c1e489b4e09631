#include "shared/user_table.h"

#include <algorithm>

#include "platform/input_file.h"
#include "platform/output_file.h"
#include "text/text.h"

namespace zentary {

namespace {

std::uint16_t Word(const char* p) {
  // Low byte first; the unsigned casts stop bytes from 0x80 up from being sign-extended.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) |
                                    (static_cast<unsigned char>(p[1]) << 8));
}

void PutWord(std::string& out, std::size_t offset, std::uint16_t value) {
  out[offset] = static_cast<char>(value & 0xFF);
  out[offset + 1] = static_cast<char>(value >> 8);
}

}  // namespace

std::string EncodeDiskUserRecord(const UserStatRecord& user) {
  std::string record(kDiskUserRecordSize, '\0');
  // The name must be exactly 20 characters, or replace would change the record's length and shift
  // what follows. As the length byte is 20 too, a short name comes back from disk with its
  // trailing blanks.
  std::string name = PadRight(Cut(user.Name, kUserNameLength), kUserNameLength);
  record[0] = static_cast<char>(kUserNameLength);
  record.replace(1, kUserNameLength, name);
  const std::uint16_t words[] = {
      user.UserNumber, user.Calls,       user.Messages,     user.Uploads,
      user.Downloads,  user.DoorsOpened, user.CarrierDrops, user.SecurityViolations};
  // The eight words fill bytes 21 to 36, in the order the decoder reads them.
  for (std::size_t i = 0; i < 8; ++i) PutWord(record, 21 + 2 * i, words[i]);
  record[37] = user.Include ? 1 : 0;
  return record;
}

UserStatRecord DecodeDiskUserRecord(const char* record) {
  UserStatRecord user;
  std::size_t length = static_cast<unsigned char>(record[0]);
  // A larger length byte would take the counters into the name.
  if (length > kUserNameLength) length = kUserNameLength;
  user.Name.assign(record + 1, length);
  user.UserNumber = Word(record + 21);
  user.Calls = Word(record + 23);
  user.Messages = Word(record + 25);
  user.Uploads = Word(record + 27);
  user.Downloads = Word(record + 29);
  user.DoorsOpened = Word(record + 31);
  user.CarrierDrops = Word(record + 33);
  user.SecurityViolations = Word(record + 35);
  user.Include = record[37] != 0;
  return user;
}

void LoadUserTable(Services& services, UserTable& table, const std::string& fileName) {
  table.Clear();
  std::unique_ptr<InputFile> opened = OpenOrdinaryFile(services.files, fileName);
  if (!opened) return;
  InputFile& file = *opened;
  std::uint64_t size = file.Size();
  // Many whole records per read; a part record at the end is read alone and fails there.
  std::uint64_t whole = size - size % kDiskUserRecordSize;
  // The buffer is a multiple of the record size, so no record is split between two reads.
  std::vector<char> chunk(kDiskUserRecordSize * 1024);
  for (std::uint64_t position = 0; position < whole;) {
    auto n = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), whole - position));
    file.ReadExact(chunk.data(), n);
    for (std::size_t at = 0; at < n; at += kDiskUserRecordSize) {
      table.Append(DecodeDiskUserRecord(chunk.data() + at));
    }
    position += n;
  }
  // A file of 130 bytes gives two records, then 8 bytes are left and this read of 61 fails. The
  // two users are already in the table by then.
  if (whole < size) {
    char record[kDiskUserRecordSize];
    file.ReadExact(record, kDiskUserRecordSize);
  }
  file.Close();
}

std::string EncodeUserTable(const UserTable& table, bool writeAll) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(table.UserCount()) * kDiskUserRecordSize);
  for (int slot = 1; slot <= table.UserCount(); ++slot) {
    const UserStatRecord& user = table[slot];
    // The purge mark has no place in the record, so a marked user saved with writeAll loads again
    // unmarked.
    if (writeAll || !user.PurgeMark) bytes += EncodeDiskUserRecord(user);
  }
  return bytes;
}

void SaveUserTable(Services& services, const UserTable& table, bool writeAll,
                   const BoardLock& lock) {
  OutputFile file(services, kDataFileName, Durability::kSynced);
  file.Write(EncodeUserTable(table, writeAll));
  file.Finish();
  lock.ConfirmStillHeld(services);  // the rename is the commit point
  file.Commit();
}

}  // namespace zentary
