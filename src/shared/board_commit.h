#pragma once
// One commit point for the data file and the files that count with it (the resume markers):
// either all of them take effect or none does, whatever stops a program and wherever, a kill
// or a power cut. The temporaries are written and flushed first; then the commit record
// (shared/commit_record.h) that names them goes into place, flushed, with its directory; then
// the data file is renamed and its directory flushed, which is the commit point; then the other
// files, their directory flushed; last the record is removed. Whoever takes the board lock
// next settles a record left standing (SettlePendingCommit).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_file.h"
#include "platform/services.h"
#include "shared/board_lock.h"

namespace zentary {

class BoardCommit {
 public:
  // Right before the commit point the program confirms that `lock` is still its own and the
  // data file the one it read (BoardLock::ConfirmStillHeld); if not, nothing takes effect.
  BoardCommit(Services& services, const BoardLock& lock) : services_(services), lock_(lock) {}
  // Removes the temporaries not put in place, unless the record stands: from then on they are
  // the next program's to settle.
  ~BoardCommit();
  BoardCommit(const BoardCommit&) = delete;
  BoardCommit& operator=(const BoardCommit&) = delete;

  // The new data file, written (with Durability::kSynced) but not committed; `bytes` is what
  // was written to it. It is renamed first.
  void SetDataFile(OutputFile& file, std::string_view bytes);
  // A file that takes effect with the data file, written (Durability::kSynced) but not
  // committed, beside the data file. The files are renamed in the order they were added.
  void Add(OutputFile& file);

  // Puts every file in place as the header says; a data file alone needs no record, its rename
  // is the commit. A failure before the data file's rename removes the record and the
  // temporaries, leaving every file as it was; one after it leaves the record for the next
  // program, which puts the rest in place. Failures are the run-time error report.
  void Commit();

  // True once the data file is in place: the commit holds.
  bool DataInPlace() const { return dataInPlace_; }

 private:
  struct File {
    std::string temporary;  // host path
    std::string target;     // host path
    std::string name;       // as the user knows it
  };
  void Drop();

  Services& services_;
  const BoardLock& lock_;
  std::uint64_t dataSize_ = 0;
  std::uint64_t dataChecksum_ = 0;
  std::vector<File> files_;  // the data file first
  std::string recordPath_;   // host path of the record once it stands
  std::size_t renamed_ = 0;  // files_ in place
  bool dataInPlace_ = false;
};

// Settles a commit record that a stopped program left: when the data file on the disk is the
// record's new one (its size and checksum), the record's temporaries still there are renamed
// into place; otherwise they are removed; then the record goes. Every program that writes the
// data file or the markers calls it after it takes the board lock and before it reads them. A
// record that is not whole is the run-time error 100, and nothing is touched: no program wrote
// it so, and it cannot tell whether the data file's calls count with their markers.
void SettlePendingCommit(Services& services);

}  // namespace zentary
