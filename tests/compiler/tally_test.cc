/*
 * Feeds made-up call records to the tally and checks what it leaves in the user table, the changed
 * flag and the console text. Most tests go through Board, which holds the state and builds a new
 * CallTally for each record, so that only the state carries anything from one record to the next.
 * The parsers for the caller's name and number are also tested alone, on upper-cased lines and on
 * raw bytes, and the two readings must agree.
 */
#include "compiler/tally.h"

#include <gtest/gtest.h>

#include "compiler/caller_line.h"
#include "support/call_lines.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"
#include "text/national_upper.h"

namespace zentary {
namespace {

using testing::ScratchDirectory;
using testing::TestServices;

// The state is built from t.services, so t must stay declared before it: members are initialised
// in the order of their declaration.
struct Board {
  TestServices t;
  CompilerState state{t.services};
  Board() { state.NewUserTemplate.Include = true; }
  void Call(const std::vector<std::string>& lines) {
    CallTally tally(state);
    tally.TallyCall(testing::SummaryOfLines(lines));
    tally.Finish();
  }
  UserTable& users() { return state.users; }
  // Puts a user straight into the table, past the tally, so no capacity check or console message
  // comes into play. The returned reference lets a test set further fields of the stored record.
  UserStatRecord& Add(const std::string& name, std::uint16_t calls) {
    UserStatRecord user;
    user.Name = PadName(name);
    user.Calls = calls;
    user.Include = true;
    return state.users.Append(user);
  }
  // Fills the name with blanks to the 20 characters of a table name. A longer name must not be
  // passed: the subtraction is unsigned, so 21 characters would ask for a string of enormous
  // length and throw.
  static std::string PadName(const std::string& name) {
    return name + std::string(20 - name.size(), ' ');
  }
};

const std::string kLogOn = " 14:02 JOHN DOE [2] 2400 BAUD";
const std::string kNumber = " Prompted user number  17.";  // the number stands at 24
const std::string kOff = " 14:30 LOGGED OFF NORMALLY";     // lines arrive upper-cased

// The name runs from position 7 to the first "[", is cut to 20 characters and then trimmed of
// blanks and control characters. With four blanks in front, the cut leaves 16 letters, A to P.
// With no "[", or with the first one at position 7 or earlier, the name is empty.
TEST(TallyTest, CallerNameAndNumberFields) {
  struct Case {
    std::string line;
    std::string name;
  } names[] = {
      {" 14:02 JOHN DOE [2] 2400 BAUD", "JOHN DOE"},
      {" 14:02   JOHN DOE [2]", "JOHN DOE"},
      // The field begins with the blank at position 7, and is cut before it is trimmed.
      {" 14:02 ABCDEFGHIJKLMNOPQRSTUVWXYZ [2]", "ABCDEFGHIJKLMNOPQRS"},
      {" 14:02    ABCDEFGHIJKLMNOPQRSTUVWXYZ [2]", "ABCDEFGHIJKLMNOP"},
      {" 14:02\tJOHN\x01 [2]", "JOHN"},
      {" 14:02 JOHN DOE 2400 BAUD", ""},
      {"[ 14:02 JOHN DOE [2]", ""},
      {"123456[JOHN", ""},
      {"1234567[JOHN", "7"},
      {"12345678[JOHN", "78"},
  };
  for (const auto& c : names) EXPECT_EQ(CallerName(c.line), Board::PadName(c.name)) << c.line;

  // The number runs from position 24 to the first "." and may have blanks before it but not
  // behind: "17 ." gives 0. A "$" marks hexadecimal, so "$1F." is 31. The result is kept in 16
  // bits, which turns -1 into 65535 and 70000 into 4464, while 99999999999 gives 0.
  struct NumberCase {
    std::string tail;  // from position 24 on
    std::uint16_t number;
  } numbers[] = {{"17.", 17},    {"  17.", 17}, {"+17.", 17},
                 {"-1.", 65535}, {"$1F.", 31},  {"70000.", 70000 & 0xFFFF},
                 {"17 .", 0},    {"x.", 0},     {".", 0},
                 {"17", 0},      {"", 0},       {"99999999999.", 0}};
  for (const auto& c : numbers) {
    // The dots are all replaced, which leaves 23 x's: the tail starts at position 24, and its dot
    // is the first of the line.
    EXPECT_EQ(CallerNumber(std::string(23, '.').replace(0, 23, 23, 'x') + c.tail), c.number)
        << c.tail;
  }
  EXPECT_EQ(CallerNumber("x.xxxxxxxxxxxxxxxxxxxxxx17."), 0);  // the first "." comes too early
}

// The log's readers take the caller from the lines where they stand in the text, not yet
// upper-cased: the same caller as of the upper-cased lines, and nothing of the bytes that
// follow a line (here words, brackets and dots that would count inside it).
TEST(TallyTest, CallerOfLinesAsTheLogHoldsThem) {
  // Case folding covers the national letters too: \x83 counts as A, so "B\x83UD" is a log-on word
  // and "$1\x83." is hexadecimal 1A, which is 26.
  struct Case {
    std::string first;
    std::string second;
    bool logOn;
    std::string name;
    std::uint16_t number;
  } cases[] = {
      {" 08:00 john smith [4] 2400 baud", " 08:00 Caller number   1.  Last on", true, "JOHN SMITH",
       1},
      {" 08:00 J\x81rgen Brown [1] 2400 BAUD", "", true, "J\x9aRGEN BROWN", 0},
      {" 08:00 J\x9aRGEN \x01 [1] 2400 BAUD", "", true, "J\x9aRGEN", 0},
      {" 08:00 REN\x82 [1] B\x83UD", std::string(23, 'x') + "$1\x83.", true, "REN\x90", 26},
      {" 08:00 ANN [1] on loc\xa0lly", std::string(23, 'x') + "$1f.", true, "ANN", 31},
      {" 08:00 ANN [1] ON LOCALLY, at 14400 baud!", std::string(23, 'x') + "1\x84.", true, "ANN",
       0},
      {" 08:00 ABCDEFGHIJKLMNOPQRSTUVWXYZ\x83 [3] BAUD", std::string(23, 'x') + "17", true,
       "ABCDEFGHIJKLMNOPQRS", 0},
      {"BAUD", "", true, "", 0},
      {"[BAUD", "", true, "", 0},
      {std::string(70, 'x') + "[  BAUD z", "", true, "XXXXXXXXXXXXXXXXXXXX", 0},
      {std::string(79, ' ') + "[", "", false, "", 0},
      {" 08:30 Nightly event started", " 08:30 1.", false, "", 0},
      {" 08:00 ANN [1] 2400 BAU", "", false, "", 0},
      {" 08:00 ANN [1] ON LOCALL", "", false, "", 0},
      {"", "", false, "", 0},
  };
  const std::string after = "AUD ON LOCALLY [.BAUD [1.";
  for (const auto& c : cases) {
    // Only the line's own size is passed on, while the buffer continues with the bait and
    // kCallerLineReadable more bytes. A reader that let those bytes count would find a BAUD behind
    // " 2400 BAU" and report a log-on.
    std::string first = c.first + after + std::string(kCallerLineReadable, 'D');
    std::string second = c.second + after + std::string(kCallerLineReadable, '.');
    CallerOfCall caller = CallerOfFirstLine(first.data(), c.first.size());
    if (caller.logOn) caller.number = CallerNumberOfLine(second.data(), c.second.size());
    EXPECT_EQ(caller.logOn, c.logOn) << c.first;
    // Without a log-on the name stays zero bytes, not blanks; that tells it from a log-on with an
    // empty name, as in the line "BAUD".
    std::string name = c.logOn ? Board::PadName(c.name) : std::string(kUserNameLength, '\0');
    EXPECT_EQ(std::string(caller.name, kUserNameLength), name) << c.first;
    EXPECT_EQ(caller.number, c.number) << c.second;

    std::string upperFirst = c.first;
    std::string upperSecond = c.second;
    UpperCaseNational(upperFirst);
    UpperCaseNational(upperSecond);
    CallerOfCall upper = CallerOf(upperFirst, upperSecond);
    EXPECT_EQ(upper.logOn, caller.logOn) << c.first;
    EXPECT_EQ(std::string(upper.name, kUserNameLength), std::string(caller.name, kUserNameLength));
    EXPECT_EQ(upper.number, caller.number) << c.second;
  }
}

TEST(TallyTest, ActivitiesOfTheLinesBetweenTheSecondAndTheLast) {
  Board b;
  // A line counts for one activity here: the first of these is a message and not also an upload,
  // the next an upload and not also a door. The closing " LINE MESSAGE" is not counted, because
  // the last line only decides the carrier drop.
  b.Call({kLogOn, kNumber, " LINE MESSAGE and UPLOADED", " UPLOADED x.zip then * DOOR",
          " Downloaded? no: DOWNLOADED", " * DOOR 3", " SECURITY violation", " nothing here",
          " LINE MESSAGE left, NORMALLY"});
  ASSERT_EQ(b.users().UserCount(), 1);
  const UserStatRecord& u = b.users()[1];
  EXPECT_EQ(u.Name, Board::PadName("JOHN DOE"));
  EXPECT_EQ(u.UserNumber, 17);
  EXPECT_EQ(u.Calls, 1);
  EXPECT_EQ(u.Messages, 1);
  EXPECT_EQ(u.Uploads, 1);
  EXPECT_EQ(u.Downloads, 1);
  EXPECT_EQ(u.DoorsOpened, 1);
  EXPECT_EQ(u.SecurityViolations, 1);
  EXPECT_EQ(u.CarrierDrops, 0);
  EXPECT_TRUE(u.Include);
  EXPECT_TRUE(b.state.ChangedFlag);
  EXPECT_EQ(b.t.console.text(), "Adding  JOHN DOE            \n");
}

TEST(TallyTest, ShortRecordsAndTheLineThatDecidesTheCarrierDrop) {
  // A last line without NORMALLY counts as a drop, and that line is not searched for activities.
  // So " LINE MESSAGE" as the third of three lines gives a drop and no message, but one message
  // once kOff follows it. In a record of one line that line is first and last at once, and the
  // user number stays 0.
  struct Case {
    std::vector<std::string> lines;
    std::uint16_t drops, messages, number;
  } cases[] = {
      {{kLogOn + " LINE MESSAGE NORMALLY"}, 0, 0, 0},
      {{kLogOn}, 1, 0, 0},
      {{kLogOn, kNumber + " NORMALLY"}, 0, 0, 17},
      {{kLogOn, kNumber, " LINE MESSAGE"}, 1, 0, 17},
      {{kLogOn, kNumber, " LINE MESSAGE", kOff}, 0, 1, 17},
  };
  for (const Case& c : cases) {
    Board b;
    b.Call(c.lines);
    ASSERT_EQ(b.users().UserCount(), 1);
    EXPECT_EQ(b.users()[1].CarrierDrops, c.drops) << c.lines.size();
    EXPECT_EQ(b.users()[1].Messages, c.messages) << c.lines.size();
    EXPECT_EQ(b.users()[1].UserNumber, c.number) << c.lines.size();
  }
}

TEST(TallyTest, RecordsThatAreNoCall) {
  Board b;
  b.Call({});
  b.Call({" 14:02 JOHN DOE [2] logged on", kNumber, kOff});
  // The tally compares the letters as they come and does no upper-casing of its own.
  b.Call({" baud is lower case [2]"});
  EXPECT_EQ(b.users().UserCount(), 0);
  EXPECT_FALSE(b.state.ChangedFlag);
  b.Call({" 14:02 JANE [3] ON LOCALLY"});
  EXPECT_EQ(b.users().UserCount(), 1);
}

// The log-on words are found wherever they stand in line 1, up to its very end; a word that
// is one character off or cut by the line's end is none.
TEST(TallyTest, LogOnWordsAreFoundAtEveryPlaceOfTheLine) {
  Board b;
  int calls = 0;
  for (std::string word : {"BAUD", "ON LOCALLY"}) {
    for (std::size_t length : {word.size(), std::size_t{17}, std::size_t{33}, std::size_t{80}}) {
      for (std::size_t at = 0; at + word.size() <= length; ++at) {
        // The filler is the first letter of BAUD, so the search meets false starts such as
        // "BBBAUD".
        std::string line(length, 'B');
        line.replace(at, word.size(), word);
        b.Call({line});
        ++calls;
        std::string offByOne = line;
        offByOne[at + word.size() - 1] = 'X';
        b.Call({offByOne});
        b.Call({line.substr(0, at + word.size() - 1)});
      }
    }
  }
  ASSERT_EQ(b.users().UserCount(), 1);  // no name: all calls are the same user's
  // BAUD fits at 1 + 14 + 30 + 77 places in the four lengths and ON LOCALLY at 1 + 8 + 24 + 71, so
  // 226 records must have counted and the spoiled ones not at all.
  EXPECT_EQ(b.users()[1].Calls, calls);
}

// The table is kept with the most calls first. A user whose count rises passes those with fewer
// calls but stops below an equal count, so the order among equals does not change.
TEST(TallyTest, TheCallerMovesUpPastFewerCallsOnlyAndTakesTheRecordsCounts) {
  Board b;
  b.Add("A", 6);
  b.Add("B", 5);
  b.Add("JOHN DOE", 5).UserNumber = 3;
  b.Add("C", 0);
  b.Call({kLogOn, kNumber, " UPLOADED", kOff});
  // JOHN DOE now has 6 calls: past B (5), below A (6).
  EXPECT_EQ(b.users()[2].Name, Board::PadName("JOHN DOE"));
  // Uploads is checked on both rows to show that the whole record moved, not just the name and the
  // calls.
  EXPECT_EQ(b.users()[2].Uploads, 1);
  EXPECT_EQ(b.users()[2].UserNumber, 17);
  EXPECT_EQ(b.users()[3].Name, Board::PadName("B"));
  EXPECT_EQ(b.users()[3].Uploads, 0);
  EXPECT_EQ(b.t.console.text(), "Updating JOHN DOE            \n");

  b.Call({" 14:02 NEW [9] 2400 BAUD", kNumber, kOff});
  EXPECT_EQ(b.users()[4].Name, Board::PadName("NEW"));  // above C with 0 calls
  EXPECT_EQ(b.users()[5].Name, Board::PadName("C"));
}

TEST(TallyTest, NamesEqualInTheirFirst20CharactersAreOneUser) {
  Board b;
  // The blank at position 7 takes one of the 20 places, so both callers are stored as A to S and
  // the letters from T on make no difference.
  b.Call({" 14:02 ABCDEFGHIJKLMNOPQRSTUVWXYZ [2] 2400 BAUD"});
  b.Call({" 14:02 ABCDEFGHIJKLMNOPQRST0000 [2] 2400 BAUD"});
  ASSERT_EQ(b.users().UserCount(), 1);
  EXPECT_EQ(b.users()[1].Calls, 2);
}

TEST(TallyTest, AFullTableAddsNoOneButCountsKnownUsers) {
  ScratchDirectory dir;
  Board b;
  for (int i = 0; i < kUserCapacity; ++i) b.Add("USER " + std::to_string(i), 1);
  b.Add("JOHN DOE", 1);  // a data file may hold more than the table's capacity
  b.Call({" 14:02 STRANGER [2] 2400 BAUD", kNumber, kOff});
  EXPECT_EQ(b.users().UserCount(), kUserCapacity + 1);
  EXPECT_EQ(b.t.console.text(), "\a\nToo many users!  New user not added.\n\n");
  EXPECT_FALSE(b.state.ChangedFlag);
  // With 2 calls JOHN DOE passes the kUserCapacity users who have 1 each, from the last row to the
  // first. A full table refuses new names only.
  b.Call({kLogOn, kNumber, kOff});
  EXPECT_EQ(b.users()[1].Name, Board::PadName("JOHN DOE"));
  EXPECT_EQ(b.users()[1].Calls, 2);
}

TEST(TallyTest, CountersStopAt65535AndNamesShowControlsAsBlanks) {
  Board b;
  // The second control character is written in octal because an octal escape ends after three
  // digits; as "\x07E" the E would be read as part of the number.
  UserStatRecord& u = b.Add("JO\x1b\007E", 65535);
  u.Messages = 65535;
  u.CarrierDrops = 65535;
  // The last line lacks NORMALLY, so this record would raise calls, messages and drops alike. One
  // step past 65535 would wrap a 16-bit counter to 0.
  b.Call({" 14:02 JO\x1b\007E [2] 2400 BAUD", kNumber, " LINE MESSAGE", " DROPPED"});
  EXPECT_EQ(b.users()[1].Calls, 65535);
  EXPECT_EQ(b.users()[1].Messages, 65535);
  EXPECT_EQ(b.users()[1].CarrierDrops, 65535);
  EXPECT_EQ(b.users()[1].Name, Board::PadName("JO\x1b\007E"));  // stored as read
  EXPECT_EQ(b.t.console.text(), "Updating JO  E               \n");
}

}  // namespace
}  // namespace zentary
