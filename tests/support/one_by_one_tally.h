/*
 * Turns log text into changes of a compiler state's user table. CompileText cuts the text into
 * lines and gathers them until a separator line, Record limits what was gathered, and TallyCall
 * finds or adds the caller and counts the call's events. The table is kept in descending order of
 * calls by moving the caller after its count has grown, which relies on the table being in that
 * order before.
 */
#pragma once
// The compile of a log's text the plain way its rules are written, to hold the compiler's
// against: the text read line by line, each record kept as its lines (at most 100 of at most
// 80 characters, upper-cased), and each call tallied by searching the table from slot 1 and
// moving the caller up one exchange at a time.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/caller_line.h"
#include "compiler/compiler_state.h"
#include "shared/error_log.h"
#include "text/national_upper.h"

namespace zentary::testing {

class OneByOneTally {
 public:
  explicit OneByOneTally(CompilerState& state) : state_(state) {}

  // Compiles `text`, the log from the resume offset to its end.
  void CompileText(std::string_view text) {
    std::vector<std::string> lines;
    // Counts the lines of the current record, including those past 100 that are not stored, so
    // that Record can report the true number.
    int i = 0;
    std::size_t p = 0;
    // A Ctrl-Z ends the text; a line begun before it still counts.
    while (p < text.size() && text[p] != '\x1a') {
      std::size_t q = p;
      while (q < text.size() && text[q] != '\r' && text[q] != '\n' && text[q] != '\x1a') ++q;
      // What lies past 80 characters is dropped, since p goes on from the line's real end at q.
      std::string line(text.substr(p, std::min<std::size_t>(q - p, 80)));
      UpperCaseNational(line);
      if (q < text.size() && text[q] == '\r') {
        ++q;
        if (q < text.size() && text[q] == '\n') ++q;
      } else if (q < text.size() && text[q] == '\n') {
        ++q;
      }
      p = q;
      ++i;
      if (line.compare(0, 8, "--------") == 0) {
        // i already includes the separator: three lines and a separator give i = 4 and n = 3. A
        // separator at the very start gives n = 0, which TallyCall ignores.
        Record(lines, i - 1);
        i = 0;
        lines.clear();
      }
      // After a separator i is 0, which keeps the separator itself out of the next record.
      if (1 <= i && i <= 100) lines.push_back(line);
    }
    Record(lines, i);
  }

 private:
  void Record(const std::vector<std::string>& lines, int n) {
    if (n > 100) {
      SoundAlarm(state_.services);
      Console& console = state_.services.console;
      console.WriteLine();
      console.WriteLine("Too many lines in this calling record - " + std::to_string(n));
      console.WriteLine("Contact programmer!");
      console.WriteLine();
      // Matches the number of lines stored, so that lines[n - 1] below stays within the vector.
      n = 100;
    }
    TallyCall(lines, n);
  }

  void Show(const std::string& label, const std::string& name) {
    std::string line = label;
    // The cast keeps bytes from 128 up, which are negative where char is signed, from being taken
    // for control characters.
    for (char c : name) line += static_cast<unsigned char>(c) < 32 || c == 127 ? ' ' : c;
    if (!state_.flags.Quiet) state_.services.console.WriteLine(line);
  }

  void TallyCall(const std::vector<std::string>& lines, int n) {
    if (n == 0) return;
    const std::string& first = lines[0];
    if (first.find("BAUD") == std::string::npos && first.find("ON LOCALLY") == std::string::npos)
      return;
    const std::string name = CallerName(first);
    const std::uint16_t number = n >= 2 ? CallerNumber(lines[1]) : 0;
    UserTable& users = state_.users;
    int i = 1;
    while (i <= users.UserCount() && users[i].Name != name) ++i;
    if (i <= users.UserCount()) {
      users[i].UserNumber = number;
      Show("Updating ", name);
    } else {
      if (users.UserCount() >= kUserCapacity) {
        // A caller without a slot is left out entirely: no count changes and ChangedFlag is not
        // set here.
        ReportError(state_.services, errorLog_, "Too many users!  New user not added.");
        return;
      }
      Show("Adding  ", name);
      UserStatRecord& added = users.Append(state_.NewUserTemplate);
      added.Name = name;
      added.UserNumber = number;
      i = users.UserCount();
    }
    state_.ChangedFlag = true;
    CountOne(users[i].Calls);
    // Equal counts do not change places. With calls 5, 4, 4 the caller in slot 3 rises to 5,
    // passes slot 2 and stops there, behind the other 5.
    while (i > 1 && users[i].Calls > users[i - 1].Calls) {
      std::swap(users[i], users[i - 1]);
      --i;
    }
    // Taken after the exchanges, because they move the record's contents to another slot.
    UserStatRecord& user = users[i];
    for (int j = 3; j <= n - 1; ++j) {
      const std::string& line = lines[j - 1];
      if (line.find("LINE MESSAGE") != std::string::npos) {
        CountOne(user.Messages);
      } else if (line.find("DOWNLOADED") != std::string::npos) {
        CountOne(user.Downloads);
      } else if (line.find("UPLOADED") != std::string::npos) {
        CountOne(user.Uploads);
      } else if (line.find("* DOOR") != std::string::npos) {
        CountOne(user.DoorsOpened);
      } else if (line.find("SECURITY") != std::string::npos) {
        CountOne(user.SecurityViolations);
      }
    }
    if (lines[n - 1].find("NORMALLY") == std::string::npos) CountOne(user.CarrierDrops);
  }

  CompilerState& state_;
  ErrorLogMemory errorLog_;
};

}  // namespace zentary::testing
