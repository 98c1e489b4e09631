#pragma once
// Activity log text as the board writes it, for the tests, the benchmarks' boards and the
// fuzz corpus: one writer of each kind of line, so that every piece of log text follows the
// same rules. A record begins at a line that starts with eight or more '-'. Its first line
// is the log-on line: the caller's name from position 7 up to " [", and "BAUD" or
// "ON LOCALLY" after it. Its second line gives the user number from position 24 up to the
// first ".". Each line after them but the last counts the first of "LINE MESSAGE",
// "DOWNLOADED", "UPLOADED", "* DOOR", "SECURITY" it holds (in any case); a last line that
// holds "NORMALLY" means no carrier drop. Lines end in CR LF.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zentary::testing {

// A record's first line.
inline std::string SeparatorLine(std::size_t width = 60) { return std::string(width, '-'); }

// The log-on line: `stamp` (the time and what stands before the name, 6 characters from
// position 1, such as "21:14 " or " 14:02 "), the name, then " [", `bracket`, "]" and `after`
// (" 2400 BAUD", " at 06-05-91").
inline std::string LogOnLine(std::string_view stamp, std::string_view name,
                             std::string_view bracket, std::string_view after) {
  std::string line(stamp);
  line.append(name).append(" [").append(bracket).append("]").append(after);
  return line;
}

// The user number line: `label` filled with blanks (or cut) to 23 characters, the number from
// position 24, then `after`, which begins with the "." that ends the number.
inline std::string UserNumberLine(std::string_view label, long number,
                                  std::string_view after = ".") {
  std::string line(label);
  line.resize(23, ' ');
  line.append(std::to_string(number)).append(after);
  return line;
}

// `lines`, CR LF after each.
inline std::string CrLfJoined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

// One call of the tests' boards: a log-on line by the node's speed (or a local log-on for
// every fifth user number), the user number, then the activities.
struct LoggedCall {
  std::string name;  // as the board writes it, any case
  int userNumber = 0;
  int messages = 0;
  int uploads = 0;
  int downloads = 0;
  int doors = 0;
  int securityErrors = 0;
  bool loggedOffNormally = true;
};

// The lines of `call`, starting with its separator line.
inline std::string CallText(const LoggedCall& call) {
  std::vector<std::string> lines = {SeparatorLine()};
  lines.push_back(LogOnLine(
      "21:14 ", call.name, call.userNumber % 5 == 0 ? "ON LOCALLY" : "14400 BAUD", " at 06-05-91"));
  lines.push_back(UserNumberLine("21:14 User number:", call.userNumber));
  for (int i = 0; i < call.messages; ++i) lines.push_back("21:15 Line message left to ALL");
  for (int i = 0; i < call.downloads; ++i) {
    lines.push_back("21:16 Downloaded GAMES" + std::to_string(i) + ".ZIP");
  }
  for (int i = 0; i < call.uploads; ++i) {
    lines.push_back("21:17 Uploaded NEWS" + std::to_string(i) + ".ZIP");
  }
  for (int i = 0; i < call.doors; ++i) lines.push_back("21:18 * Door opened: TRADEWARS");
  for (int i = 0; i < call.securityErrors; ++i) {
    lines.push_back("21:19 Security violation: bad password");
  }
  lines.push_back(call.loggedOffNormally ? "21:20 Logged off normally" : "21:20 Carrier lost");
  return CrLfJoined(lines);
}

// The shortest call: separator, log-on line and a last line, as many tests write it.
inline std::string ShortCall(std::string_view name, std::string_view node = "1") {
  return CrLfJoined({"------------------------- Monday 03-04-91 -------------------------",
                     LogOnLine(" 14:02 ", name, node, " 2400 BAUD"), " 14:30 Logged off normally"});
}

// A call at node 1: separator, log-on line, the user number, each of `activities` on a line of
// its own, and a last line that ends it normally or by a lost carrier.
inline std::string CallWithActivities(const std::string& name, int number,
                                      const std::vector<std::string>& activities,
                                      bool normally = true) {
  std::string text = "------------------------- Monday 03-04-91 -------------------------\r\n";
  text += " 14:02 " + name + " [1] 2400 BAUD\r\n";
  std::string digits = std::to_string(number);
  text += " 14:02 User number is" + std::string(7 - digits.size(), ' ') + digits + ".\r\n";
  for (const std::string& activity : activities) text += " 14:05 " + activity + "\r\n";
  text += normally ? " 14:30 Logged off normally\r\n" : " 14:30 Carrier lost\r\n";
  return text;
}

// A log of `calls` calls by callers drawn from `callers` names, reproducible from `seed`.
inline std::string GeneratedLog(std::uint32_t seed, int calls, int callers) {
  static const char* const kFirst[] = {"John",  "Mary", "Hans", "Ingrid", "Pierre", "Rosa",
                                       "Ahmed", "Yuki", "Olga", "Tom",    "Ann",    "Bob"};
  static const char* const kLast[] = {"Smith",  "M\x81ller", "Dupont", "Rossi",     "Tanaka",
                                      "Larsen", "Novak",     "Evans",  "Garc\241a", "Berg"};
  std::mt19937 random(seed);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string text;
  for (int i = 0; i < calls; ++i) {
    int caller = below(callers);
    LoggedCall call;
    call.name = std::string(kFirst[caller % 12]) + " " + kLast[(caller / 12) % 10] +
                (caller >= 120 ? " " + std::to_string(caller / 120) : "");
    call.userNumber = caller + 1;
    call.messages = below(4);
    call.downloads = below(3);
    call.uploads = below(5) == 0 ? 1 : 0;
    call.doors = below(3) == 0 ? 1 : 0;
    call.securityErrors = below(20) == 0 ? 1 : 0;
    call.loggedOffNormally = below(8) != 0;
    text += CallText(call);
  }
  return text;
}

}  // namespace zentary::testing
