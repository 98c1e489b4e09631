#pragma once
// Activity log text for the micro-benchmarks, in the mix of lines that zentary_make_board
// writes (by the line writers of support/call_text.h), and a scratch directory to put files
// in.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/call_text.h"

namespace zentary {

// The lines of a few typical calls, in the board's own letter case.
inline std::vector<std::string> SampleLines() {
  return {"-------------------------------------------------------------------------------",
          testing::LogOnLine(" 14:02 ", "JOHN SMITH", "2", " 2400 BAUD"),
          testing::UserNumberLine(" 14:02 Caller number", 17, ".  Last on 05-06-91"),
          " 14:03 Read 12 messages in conference 3",
          " 14:04 LINE MESSAGE #12345 to ALL in conference 1",
          " 14:05 Downloaded WCAT30.ZIP (Zmodem, 123456 bytes)",
          " 14:06 Listed files in area 4",
          " 14:07 * DOOR 3: TRADEWARS 2002 opened",
          " 14:08 Read bulletin 7",
          " 14:09 Description: WCAT30.ZIP - the latest release with all the fixes, the new "
          "setup program",
          " 14:10 Searched files for \"QEDI\"",
          " 14:11 Time on: 23 minutes, 37 left today",
          " 14:12 UPLOADED NEWFILE.ZIP (Zmodem, 4567 bytes)",
          " 14:13 Paged the sysop, no answer",
          " 14:30 Logged off NORMALLY"};
}

// About `bytes` of log text made of the sample lines, CR LF after each.
inline std::string SampleLogText(std::size_t bytes) {
  std::string text;
  std::vector<std::string> lines = SampleLines();
  while (text.size() < bytes) {
    for (const std::string& line : lines) text += line + "\r\n";
  }
  return text;
}

inline void WriteBenchFile(const std::string& name, const std::string& bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::perror(name.c_str());
    std::exit(1);
  }
}

// A fresh directory under /tmp that is the current directory while it lives.
class BenchDirectory {
 public:
  BenchDirectory() {
    char pattern[] = "/tmp/zentary-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr || ::getcwd(previous_, sizeof previous_) == nullptr ||
        ::chdir(pattern) != 0) {
      std::perror("bench directory");
      std::exit(1);
    }
    path_ = pattern;
  }
  ~BenchDirectory() {
    if (::chdir(previous_) != 0) std::perror("chdir");
    std::string command = "rm -rf '" + path_ + "'";
    if (std::system(command.c_str()) != 0) std::perror("rm");
  }
  BenchDirectory(const BenchDirectory&) = delete;
  BenchDirectory& operator=(const BenchDirectory&) = delete;

 private:
  char previous_[4096];
  std::string path_;
};

}  // namespace zentary
