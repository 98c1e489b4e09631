// Writes a large, realistic board for the benchmarks: the board's activity log, its user
// file and the options file that points zentary at them. The same arguments always give the
// same bytes.
//
//   zentary_make_board DIR [--calls N | --megabytes M] [--callers U] [--overflow N] [--seed S]
//                          [--call-lines MIN-MAX] [--call-bytes B]
//
// DIR receives Zentary.OPT, board/ACTIVITY.LOG, board/USERFILE.DAT and an empty lists/.
// The log starts with one call of each of the U callers (so with U = 1500 the user table is
// full after them); the further calls come from the U callers, the busy ones more often than
// the others, until N calls or M megabytes are written. With --overflow N, N of the further
// calls come from callers that are not among the first U (each of them finds the table full
// when U is 1500). --call-lines gives each call MIN to MAX activity lines (2 to 17 and, rarely,
// 130 without it), --call-bytes makes a call about B bytes long by cutting its activity lines
// to share what its other lines leave (each keeps at least its first 24 characters).

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "bench_random.h"
#include "platform/services.h"
#include "shared/options.h"
#include "support/call_text.h"

namespace {

using zentary::bench::Random;

const char* const kFirstNames[] = {
    "JOHN",      "MARY",     "ROBERT",  "PATRICIA",  "MICHAEL",  "LINDA",       "WILLIAM",
    "BARBARA",   "DAVID",    "SUSAN",   "RICHARD",   "JESSICA",  "JOSEPH",      "SARAH",
    "THOMAS",    "KAREN",    "CHARLES", "NANCY",     "DANIEL",   "LISA",        "MATTHEW",
    "BETTY",     "ANTHONY",  "HELEN",   "MARK",      "SANDRA",   "DONALD",      "DONNA",
    "STEVEN",    "CAROL",    "PAUL",    "RUTH",      "ANDREW",   "SHARON",      "JOSHUA",
    "MICHELLE",  "KENNETH",  "LAURA",   "KEVIN",     "KIMBERLY", "BRIAN",       "DEBORAH",
    "GEORGE",    "JESSIE",   "EDWARD",  "SHIRLEY",   "RONALD",   "CYNTHIA",     "TIMOTHY",
    "ANGELA",    "JASON",    "MELISSA", "JEFFREY",   "BRENDA",   "RYAN",        "AMY",
    "JACOB",     "ANNA",     "GARY",    "REBECCA",   "NICHOLAS", "VIRGINIA",    "ERIC",
    "KATHLEEN",  "JONATHAN", "PAMELA",  "STEPHEN",   "MARTHA",   "LARRY",       "DEBRA",
    "JUSTIN",    "AMANDA",   "SCOTT",   "STEPHANIE", "BRANDON",  "CAROLYN",     "BENJAMIN",
    "CHRISTINE", "SAMUEL",   "MARIE",   "J\x9aRGEN", "REN\x90",  "FRAN\x80OIS", "BJ\x99RN",
    "SVEN",      "HANS",     "KLAUS",   "INGRID",    "PIERRE",   "MARCEL",      "LUC",
    "ANDR\x90",  "PETER",    "OLAF",    "NILS",      "GRETA",    "AXEL",        "ELKE",
    "DIETER",    "URSULA"};
const char* const kLastNames[] = {
    "SMITH",     "JOHNSON",   "WILLIAMS",   "BROWN",     "JONES",       "GARCIA",     "MILLER",
    "DAVIS",     "RODRIGUEZ", "MARTINEZ",   "HERNANDEZ", "LOPEZ",       "GONZALEZ",   "WILSON",
    "ANDERSON",  "THOMAS",    "TAYLOR",     "MOORE",     "JACKSON",     "MARTIN",     "LEE",
    "PEREZ",     "THOMPSON",  "WHITE",      "HARRIS",    "SANCHEZ",     "CLARK",      "RAMIREZ",
    "LEWIS",     "ROBINSON",  "WALKER",     "YOUNG",     "ALLEN",       "KING",       "WRIGHT",
    "SCOTT",     "TORRES",    "NGUYEN",     "HILL",      "FLORES",      "GREEN",      "ADAMS",
    "NELSON",    "BAKER",     "HALL",       "RIVERA",    "CAMPBELL",    "MITCHELL",   "CARTER",
    "ROBERTS",   "GOMEZ",     "PHILLIPS",   "EVANS",     "TURNER",      "DIAZ",       "PARKER",
    "CRUZ",      "EDWARDS",   "COLLINS",    "REYES",     "STEWART",     "MORRIS",     "MORALES",
    "MURPHY",    "COOK",      "ROGERS",     "GUTIERREZ", "ORTIZ",       "MORGAN",     "COOPER",
    "PETERSON",  "BAILEY",    "REED",       "KELLY",     "HOWARD",      "RAMOS",      "KIM",
    "COX",       "WARD",      "RICHARDSON", "M\x9aLLER", "SCHR\231DER", "LEFR\x8eRE", "VANDERBERG",
    "SCHMIDT",   "SCHNEIDER", "FISCHER",    "WEBER",     "MEYER",       "WAGNER",     "BECKER",
    "SCHULZ",    "HOFFMANN",  "DUBOIS",     "LAURENT",   "LARSSON",     "NILSSON",    "ERIKSSON",
    "JOHANSSON", "OLSEN"};
constexpr std::uint32_t kFirstCount = sizeof kFirstNames / sizeof kFirstNames[0];
constexpr std::uint32_t kLastCount = sizeof kLastNames / sizeof kLastNames[0];

const char* const kFiles[] = {"WCAT30.ZIP",  "PKZ204G.EXE", "TETRIS.ARC",   "QEDIT.ZIP",
                              "GIFVIEW.LZH", "DOOM1.ZIP",   "NEWS0691.TXT", "UTILS.ZOO"};
const char* const kDoors[] = {"TRADEWARS 2002", "LEGEND OF THE RED DRAGON", "BLACKJACK", "USURPER",
                              "GLOBAL WAR",     "BARREN REALMS ELITE"};
const std::uint32_t kBauds[] = {300, 1200, 2400, 2400, 2400, 9600, 14400, 14400, 19200};

// The board's idea of a caller: its name as the board writes it and its user number.
struct Caller {
  std::string name;     // upper case, as in the board's user file
  std::string written;  // as it appears in the log (some in mixed case)
  std::uint16_t number;
};

std::string MixedCase(const std::string& name) {
  std::string out = name;
  bool start = true;
  for (char& c : out) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (!start && byte >= 'A' && byte <= 'Z') c = static_cast<char>(byte - 'A' + 'a');
    if (byte == 0x9a && !start) c = static_cast<char>(0x81);  // Ü as ü
    if (byte == 0x90 && !start) c = static_cast<char>(0x82);  // É as é
    if (byte == 0x99 && !start) c = static_cast<char>(0x94);  // Ö as ö
    start = c == ' ';
  }
  return out;
}

// Callers whose names differ in their first 20 characters, so that each is its own user.
std::vector<Caller> MakeCallers(std::uint32_t count) {
  std::vector<Caller> callers;
  std::set<std::string> seen;
  for (std::uint32_t k = 0; callers.size() < count; ++k) {
    std::uint32_t combination = k % (kFirstCount * kLastCount);
    std::string name = std::string(kFirstNames[combination % kFirstCount]) + " ";
    if (k >= kFirstCount * kLastCount) {
      name += static_cast<char>('A' + (k / (kFirstCount * kLastCount) - 1) % 26);
      name += ". ";
    }
    name += kLastNames[(combination / kFirstCount + combination % 7) % kLastCount];
    if (!seen.insert(name.substr(0, 20)).second) continue;
    Caller caller;
    caller.name = name;
    caller.written = callers.size() % 9 == 4 ? MixedCase(name) : name;
    caller.number = static_cast<std::uint16_t>(callers.size() + 1);
    callers.push_back(caller);
  }
  return callers;
}

struct Options {
  std::string directory;
  std::uint64_t calls = 0;
  std::uint64_t bytes = 0;
  std::uint32_t callers = 1400;
  std::uint64_t overflow = 0;
  std::uint64_t seed = 1;
  std::uint32_t minLines = 0;  // activity lines per call; 0: the usual mix
  std::uint32_t maxLines = 0;
  std::uint64_t callBytes = 0;  // 0: the lines as they come
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: zentary_make_board DIR [--calls N | --megabytes M] [--callers U] "
               "[--overflow N] [--seed S] [--call-lines MIN-MAX] [--call-bytes B]\n");
  std::exit(2);
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::uint64_t {
      if (i + 1 >= argc) Usage();
      char* end = nullptr;
      double v = std::strtod(argv[++i], &end);
      if (*end != '\0' || v < 0) Usage();
      return static_cast<std::uint64_t>(v);
    };
    if (arg == "--calls") {
      options.calls = value();
    } else if (arg == "--megabytes") {
      options.bytes = value() * 1000000ULL;
    } else if (arg == "--bytes") {
      options.bytes = value();
    } else if (arg == "--callers") {
      options.callers = static_cast<std::uint32_t>(value());
    } else if (arg == "--overflow") {
      options.overflow = value();
    } else if (arg == "--seed") {
      options.seed = value();
    } else if (arg == "--call-lines") {
      if (i + 1 >= argc) Usage();
      unsigned low = 0;
      unsigned high = 0;
      char rest = 0;
      if (std::sscanf(argv[++i], "%u-%u%c", &low, &high, &rest) != 2 || low > high) Usage();
      options.minLines = low;
      options.maxLines = high;
    } else if (arg == "--call-bytes") {
      options.callBytes = value();
    } else if (!arg.empty() && arg[0] != '-' && options.directory.empty()) {
      options.directory = arg;
    } else {
      Usage();
    }
  }
  if (options.directory.empty() || options.callers == 0 ||
      (options.calls == 0 && options.bytes == 0)) {
    Usage();
  }
  return options;
}

class LogWriter {
 public:
  explicit LogWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    if (file_ == nullptr) {
      std::perror(path.c_str());
      std::exit(1);
    }
    buffer_.reserve(kChunk + 4096);
  }
  ~LogWriter() {
    Flush();
    if (std::fclose(file_) != 0) {
      std::perror("close");
      std::exit(1);
    }
  }
  void Line(const std::string& text) {
    buffer_ += text;
    buffer_ += "\r\n";
    written_ += text.size() + 2;
    if (buffer_.size() >= kChunk) Flush();
  }
  std::uint64_t written() const { return written_; }

 private:
  static constexpr std::size_t kChunk = 1 << 20;
  void Flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      std::perror("write");
      std::exit(1);
    }
    buffer_.clear();
  }
  std::FILE* file_;
  std::string buffer_;
  std::uint64_t written_ = 0;
};

class CallWriter {
 public:
  CallWriter(LogWriter& log, Random& random, const Options& options)
      : log_(log), random_(random), options_(options) {}

  void Call(const Caller& caller) {
    std::vector<std::string> lines;
    lines.push_back(Separator());
    Tick();
    bool local = random_.Percent(2);
    const std::string stamp = Stamp();
    const std::string node = std::to_string(1 + random_.Below(4));
    lines.push_back(zentary::testing::LogOnLine(
        stamp, caller.written, node,
        local ? " ON LOCALLY" : " " + std::to_string(kBauds[random_.Below(9)]) + " BAUD"));
    lines.push_back(zentary::testing::UserNumberLine(Stamp() + "Caller number", caller.number,
                                                     ".  Last on " + Date()));
    std::uint32_t activities;
    if (options_.maxLines != 0) {
      activities = options_.minLines + random_.Below(options_.maxLines - options_.minLines + 1);
    } else {
      // A session now and then is longer than the reader keeps.
      activities = random_.Below(200000) == 0 ? 130 : 2 + random_.Below(16);
    }
    for (std::uint32_t j = 0; j < activities; ++j) lines.push_back(Activity());
    Tick();
    if (random_.Percent(90)) {
      lines.push_back(Stamp() + "Logged off NORMALLY");
    } else if (random_.Percent(50)) {
      lines.push_back(Stamp() + "Carrier lost");
    } else {
      lines.push_back(Stamp() + "Time limit exceeded, disconnected");
    }
    if (options_.callBytes != 0 && activities != 0) FitActivities(lines, activities);
    for (const std::string& line : lines) log_.Line(line);
    // The board's own events between calls are records without a log-on line.
    if (random_.Below(200) == 0) {
      WriteSeparator();
      log_.Line(Stamp() + "Nightly event started");
      log_.Line(Stamp() + "Nightly event finished");
    }
  }

 private:
  std::string Separator() { return std::string(random_.Percent(80) ? 79 : 40, '-'); }
  void WriteSeparator() { log_.Line(Separator()); }

  // Cuts the `activities` lines after the first three so that the call comes near
  // options_.callBytes bytes with its line ends.
  void FitActivities(std::vector<std::string>& lines, std::uint32_t activities) {
    std::uint64_t others = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (k < 3 || k >= 3 + activities) others += lines[k].size() + 2;
    }
    const std::uint64_t left = options_.callBytes > others ? options_.callBytes - others : 0;
    const std::size_t each =
        static_cast<std::size_t>(std::max<std::uint64_t>(24, left / activities)) - 2;
    for (std::uint32_t j = 0; j < activities; ++j) {
      std::string& line = lines[3 + j];
      if (line.size() > each) line.resize(each);
    }
  }
  void Tick() {
    minute_ += random_.Below(4);
    if (minute_ >= 24 * 60) {
      minute_ -= 24 * 60;
      ++day_;
    }
  }
  std::string Stamp() {
    char text[16];
    std::snprintf(text, sizeof text, " %02u:%02u ", minute_ / 60, minute_ % 60);
    return text;
  }
  std::string Date() {
    char text[16];
    std::snprintf(text, sizeof text, "%02u-%02u-%02u", 1 + (day_ / 28) % 12, 1 + day_ % 28,
                  (91 + day_ / 336) % 100);
    return text;
  }
  std::string File() { return kFiles[random_.Below(8)]; }
  std::string Activity() {
    std::uint32_t kind = random_.Below(100);
    std::string line = Stamp();
    if (kind < 22) {
      line += "Read " + std::to_string(1 + random_.Below(40)) + " messages in conference " +
              std::to_string(random_.Below(10));
    } else if (kind < 32) {
      line += "LINE MESSAGE #" + std::to_string(random_.Below(30000)) + " to ALL in conference " +
              std::to_string(random_.Below(10));
    } else if (kind < 41) {
      line +=
          "Downloaded " + File() + " (Zmodem, " + std::to_string(random_.Below(900000)) + " bytes)";
    } else if (kind < 44) {
      line +=
          "UPLOADED " + File() + " (Zmodem, " + std::to_string(random_.Below(900000)) + " bytes)";
    } else if (kind < 50) {
      line += "* DOOR " + std::to_string(1 + random_.Below(6)) + ": " + kDoors[random_.Below(6)] +
              " opened";
    } else if (kind < 51) {
      line += "SECURITY: password failure at conference " + std::to_string(random_.Below(10));
    } else if (kind < 53) {
      // File descriptions run past the 80 characters that the reader keeps.
      line += "Description: " + File() +
              " - the latest release with all the fixes, the new setup program, the manual, "
              "and support for every modem we know of";
    } else if (kind < 63) {
      line += "Listed files in area " + std::to_string(random_.Below(20));
    } else if (kind < 73) {
      line += "Read bulletin " + std::to_string(1 + random_.Below(12));
    } else if (kind < 78) {
      line += "Paged the sysop, no answer";
    } else if (kind < 85) {
      line += "Viewed " + File();
    } else if (kind < 92) {
      line += "Searched files for \"" + File().substr(0, 4) + "\"";
    } else {
      line += "Time on: " + std::to_string(random_.Below(60)) + " minutes, " +
              std::to_string(random_.Below(120)) + " left today";
    }
    return line;
  }

  LogWriter& log_;
  Random& random_;
  const Options& options_;
  std::uint32_t minute_ = 8 * 60;
  std::uint32_t day_ = 0;
};

// Picks the regular callers, the busy ones far more often than the others.
class Popularity {
 public:
  explicit Popularity(std::uint32_t count) {
    double total = 0;
    for (std::uint32_t r = 0; r < count; ++r) {
      total += 1.0 / (r + 20);
      cumulative_.push_back(total);
    }
  }
  std::uint32_t Pick(Random& random) {
    double x = static_cast<double>(random.Next() >> 11) / 9007199254740992.0 * cumulative_.back();
    std::size_t lo = 0;
    std::size_t hi = cumulative_.size() - 1;
    while (lo < hi) {
      std::size_t mid = (lo + hi) / 2;
      if (cumulative_[mid] <= x) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return static_cast<std::uint32_t>(lo);
  }

 private:
  std::vector<double> cumulative_;
};

void WriteUserFile(const std::string& path, const std::vector<Caller>& callers, Random& random) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::vector<char> record(258, '\0');
  std::fwrite(record.data(), 1, record.size(), file);  // record 0 is not a user
  for (const Caller& caller : callers) {
    std::fill(record.begin(), record.end(), '\0');
    std::size_t length = std::min<std::size_t>(caller.name.size(), 25);
    record[4] = static_cast<char>(length);
    std::memcpy(&record[5], caller.name.data(), length);
    std::uint16_t calls = static_cast<std::uint16_t>(1 + random.Below(3000));
    record[234] = static_cast<char>(calls & 0xFF);
    record[235] = static_cast<char>(calls >> 8);
    std::fwrite(record.data(), 1, record.size(), file);
  }
  if (std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseArguments(argc, argv);
  ::mkdir(options.directory.c_str(), 0777);
  if (::chdir(options.directory.c_str()) != 0) {
    std::perror(options.directory.c_str());
    return 1;
  }
  ::mkdir("board", 0777);
  ::mkdir("lists", 0777);

  zentary::Services services = zentary::HostServices();
  zentary::OptionsRecord settings = zentary::DefaultOptions();
  settings.Version = zentary::kOptionsVersion;
  settings.BoardName = "THE BENCHMARK BOARD";
  settings.ActivityLogPath = "board\\";
  settings.UserFilePath = "board\\";
  settings.OutputPath = "lists\\";
  zentary::SaveOptions(services, settings);

  Random random{options.seed};
  std::uint32_t overflowNames =
      options.overflow == 0
          ? 0
          : static_cast<std::uint32_t>(std::min<std::uint64_t>(options.overflow, 4000));
  std::vector<Caller> callers = MakeCallers(options.callers + overflowNames);
  WriteUserFile("board/USERFILE.DAT", callers, random);

  {
    LogWriter log("board/ACTIVITY.LOG");
    CallWriter writer(log, random, options);
    Popularity popularity(options.callers);
    std::uint64_t calls = 0;
    auto more = [&] {
      if (options.calls != 0 && calls >= options.calls) return false;
      if (options.bytes != 0 && log.written() >= options.bytes) return false;
      return true;
    };
    for (std::uint32_t k = 0; k < options.callers && more(); ++k, ++calls) writer.Call(callers[k]);
    std::uint64_t regular = 0;
    std::uint64_t overflowed = 0;
    for (; more(); ++calls) {
      // The overflow calls are spread evenly over the rest of the log.
      bool overflow = overflowed < options.overflow &&
                      (options.calls == 0 || overflowed * (options.calls - options.callers) <=
                                                 options.overflow * (regular + overflowed));
      if (overflow) {
        writer.Call(callers[options.callers + random.Below(overflowNames)]);
        ++overflowed;
      } else {
        writer.Call(callers[popularity.Pick(random)]);
        ++regular;
      }
    }
  }
  return 0;
}
