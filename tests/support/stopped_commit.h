#pragma once
// A board stopped inside the commit of a run: the commit record of three files, their
// temporaries and the new data file's bytes, as the commit's tests lay them out.

#include <string>

#include "board/commit_record.h"
#include "platform/temporary_name.h"
#include "support/scratch_directory.h"

namespace zentary::testing {

inline const std::string kNewData(61 * 3, 'n');
inline const std::string kDataTemporary = TemporaryFileName("Zentary.DAT", 0x1234);
inline const std::string kMarkerTemporary = TemporaryFileName("Zentary.SIZ", 0xabcd);
inline const std::string kFurtherTemporary = TemporaryFileName("Zentary.NSZ", 0xef01);

inline CommitRecord ThreeFiles() {
  return {kNewData.size(),
          Checksum64(kNewData),
          {{kDataTemporary, "Zentary.DAT"},
           {kMarkerTemporary, "Zentary.SIZ"},
           {kFurtherTemporary, "Zentary.NSZ"}}};
}

// A board stopped inside its commit: the record, the temporaries of the markers, and the data
// file new (`dataInPlace`) or old with its temporary beside it.
inline void LayOutStoppedCommit(bool dataInPlace) {
  WriteFile("Zentary.DAT", dataInPlace ? kNewData : std::string(61, 'o'));
  if (!dataInPlace) WriteFile(kDataTemporary, kNewData);
  WriteFile("Zentary.SIZ", "10\r\n");
  WriteFile(kMarkerTemporary, "20\r\n");
  WriteFile("Zentary.NSZ", "10 B.LOG\r\n");
  WriteFile(kFurtherTemporary, "30 B.LOG\r\n");
  WriteFile(kCommitRecordFileName, FormatCommitRecord(ThreeFiles()));
}

}  // namespace zentary::testing
