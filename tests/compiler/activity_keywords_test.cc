/*
 * Checks the finding of keywords in log lines against written-out cases and against slow, plain
 * statements of the same rule on random text. LineKeywords is tried on a line alone and with marks
 * that MarkKeywordStarts made for a whole text; MarkLogText must mark the same keyword places and
 * the line ends as well. The last test repeats the marking at each vector level the processor has.
 * The buffers carry padding behind the text, while the size passed leaves it out. The random
 * generators have fixed seeds, so a failing round comes back on the next run.
 */
#include "compiler/activity_keywords.h"
#include "compiler/log_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/vector_level.h"
#include "support/call_lines.h"
#include "text/national_upper.h"

namespace zentary {
namespace {

using testing::ActivityPlainly;

// When a line holds several keywords, the order of testing decides and not their place in the
// line: "* DOOR 3 AFTER UPLOADED" is an upload though the door stands first, and "SECURITY * DOOR"
// is a door. The cases fix message before upload, and door after upload but before security.
TEST(ActivityKeywordsTest, TheFirstKeywordInTheOrderOfTestingCounts) {
  struct Case {
    std::string line;
    Activity expected;
  };
  // The long cases sit at the limit of 80: 74 characters and the 6 of "* DOOR" fill it exactly, as
  // do 72 and the 8 of "SECURITY", while 73 push the last letter out. The text with a NUL needs
  // its length of 12 given, or the string would end at "LINE".
  const Case cases[] = {
      {"", Activity::kNone},
      {" 14:03 READ BULLETIN 3", Activity::kNone},
      {"LINE MESSAGE", Activity::kMessage},
      {" 14:05 DOWNLOADED WCAT30.ZIP", Activity::kDownload},
      {"UPLOADED", Activity::kUpload},
      {"* DOOR", Activity::kDoor},
      {"*DOOR SECURIT UPLOADE DOWNLOADE LINE MESSAG", Activity::kNone},
      {"SECURITY", Activity::kSecurity},
      {"UPLOADED A FILE, THEN LINE MESSAGE", Activity::kMessage},
      {"* DOOR 3 AFTER UPLOADED", Activity::kUpload},
      {"SECURITY * DOOR", Activity::kDoor},
      {"lower case line message", Activity::kMessage},  // looked at upper-cased
      {std::string(74, 'X') + "* DOOR", Activity::kDoor},
      {std::string(75, 'X') + "* DOO", Activity::kNone},
      {std::string(72, '*') + "SECURITY", Activity::kSecurity},
      {std::string(73, '*') + "SECURITY", Activity::kNone},  // past the 80 characters kept
      {std::string("LINE\0MESSAGE", 12), Activity::kNone},
  };
  for (const Case& c : cases) {
    std::string padded = c.line + std::string(kKeywordsPadding, ' ');
    // The result can carry the NORMALLY bit beside the activity; the mask leaves the activity
    // alone to compare.
    EXPECT_EQ(static_cast<Activity>(LineKeywords(padded.data(), c.line.size()) & kActivityBits),
              c.expected)
        << c.line;
  }
}

// LineKeywords, which looks at the line as read, against the rule on the line cut to 80
// characters and upper-cased.
std::uint8_t KeywordsPlainly(std::string line) {
  // The cut comes before the search, so a keyword that straddles the 80th character is lost here,
  // as it must be in LineKeywords.
  line.resize(std::min<std::size_t>(line.size(), 80));
  UpperCaseNational(line);
  auto kinds = static_cast<std::uint8_t>(ActivityPlainly(line));
  // NORMALLY is looked for apart from the activities, so a line can yield both an activity and
  // this bit.
  if (line.find("NORMALLY") != std::string::npos) kinds |= kNormallyBit;
  return kinds;
}

// The padding is the letter NORMALLY begins with, so the places past the line's end look like
// possible keyword starts and must still be ignored.
std::uint8_t KeywordsOfLine(const std::string& line) {
  std::string padded = line + std::string(kKeywordsPadding, 'N');  // padding that does not count
  return LineKeywords(padded.data(), line.size());
}

TEST(ActivityKeywordsTest, LineKeywordsFindsTheKeywordsOfTheUpperCasedLine) {
  struct Case {
    std::string line;
    std::uint8_t expected;
  };
  const std::uint8_t kMessage = static_cast<std::uint8_t>(Activity::kMessage);
  const std::uint8_t kDoor = static_cast<std::uint8_t>(Activity::kDoor);
  const std::uint8_t kUpload = static_cast<std::uint8_t>(Activity::kUpload);
  // "normally * door uploaded" gives the upload, which is tested before the door, together with
  // the NORMALLY bit. A tab or a NUL between the words of a keyword does not pass for the blank.
  // In the case with "more", NORMALLY ends exactly at character 80, so what follows must not
  // disturb it.
  const Case cases[] = {
      {"", 0},
      {" 14:03 Read bulletin 3", 0},
      {" 14:05 line message #3 to ALL", kMessage},
      {" 14:09 Logged off normally", kNormallyBit},
      {"normally * door uploaded", static_cast<std::uint8_t>(kUpload | kNormallyBit)},
      {"* Door 3", kDoor},
      {"*DOOR", 0},
      {"LINE	MESSAGE", 0},
      {std::string("LINE\0MESSAGE", 12), 0},
      // Accented letters upper-case to plain ones: 0x83 to "A", 0x98 to "Y".
      {"logged off norm\x83lly", kNormallyBit},
      {"NORMALL\x98", kNormallyBit},
      {"\x81PLOADED", 0},  // 0x81 upper-cases to 0x9A, no letter
      // Only the first 80 characters count.
      {std::string(74, 'x') + "* DOOR", kDoor},
      {std::string(75, 'x') + "* DOOR", 0},
      {std::string(72, ' ') + "NORMALLY" + "more", kNormallyBit},
      {std::string(73, ' ') + "NORMALLY", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeywordsOfLine(c.line), c.expected) << c.line;
}

TEST(ActivityKeywordsTest, LineKeywordsAgreesWithThePlainRuleOnLinesAndOnMarkedTexts) {
  // Whole keywords, keywords short of their first or last letter, and single letters, so that
  // chance joins make whole ones across two pieces: "LINE MESSAG" and then "E", or "D" and then
  // "OWNLOADED".
  const std::string pieces[] = {"LINE MESSAGE",
                                "downloaded",
                                "UpLoaded",
                                "* DOOR",
                                "security",
                                "NORMALLY",
                                "normally",
                                "NORM\x83LLY",
                                "\x98",
                                "\x83",
                                "LINE MESSAG",
                                "OWNLOADED",
                                "UPLOADE",
                                "* DOO",
                                "ECURITY",
                                "L",
                                "D",
                                "*",
                                " ",
                                "\x81\xff",
                                "N",
                                "y",
                                "E",
                                "r",
                                std::string(1, '\0')};
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    // A text of lines, marked at once, and each line on its own.
    std::string text;
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    for (int k = 0; k < 20; ++k) {
      std::size_t begin = text.size();
      std::size_t length = random() % 100;
      while (text.size() - begin < length) {
        if (random() % 3 == 0) {
          text += pieces[random() % std::size(pieces)];
        } else {
          text += "abcdelmsuyoABCDELMSUYO *-"[random() % 25];
        }
      }
      // The last piece is added whole, so a line may overshoot its drawn length. The kept length
      // is cut to 80, because that is the part of a line that counts.
      lines.emplace_back(begin, std::min<std::size_t>(text.size() - begin, 80));
      text += "\r\n";
    }
    std::string padded = text + std::string(kKeywordsPadding, 'Y');
    // Starting 0 to 2 characters in shifts the text against the words of the marks. The marks
    // count from this place, which is why begin - from is passed below.
    std::size_t from = lines[0].first + random() % 3;  // marking may begin anywhere before a line
    from = std::min(from, lines[1].first);
    KeywordMarks marks;
    MarkKeywordStarts(padded.data() + from, text.size() - from, marks);
    for (std::size_t k = 1; k < lines.size(); ++k) {
      auto [begin, length] = lines[k];
      std::string line = text.substr(begin, length);
      std::uint8_t expected = KeywordsPlainly(line);
      ASSERT_EQ(LineKeywords(padded.data() + from, marks, begin - from, length), expected) << line;
      ASSERT_EQ(KeywordsOfLine(line), expected) << line;
    }
  }
}

// MarkLogText marks the keyword places of MarkKeywordStarts and the line ends, so that the
// lines found between the ends are the lines of the text (CR, CR LF and lone LF ending them,
// the first Ctrl-Z ending the text), wherever the 64-character words of the marks part them.
TEST(ActivityKeywordsTest, MarkLogTextMarksTheLineEndsAndKeywordPlaces) {
  std::mt19937 random(13);
  const std::string pieces[] = {"\r", "\n", "\r\n", "\n\r", "\x1a", "DOWNLOADED", "\x81", "ab"};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    std::size_t length = random() % 400;
    while (text.size() < length) {
      text += random() % 3 == 0 ? pieces[random() % std::size(pieces)]
                                : std::string(1, "abcdeXYZ -"[random() % 10]);
    }
    // In three rounds of four the Ctrl-Zs are taken out, so that those texts have lines up to
    // their very end.
    if (random() % 4 != 0) text.erase(std::remove(text.begin(), text.end(), '\x1a'), text.end());
    // The padding consists of LFs, so a CR at the very end would seem to form a CR LF that reaches
    // past the text.
    if (text.empty() || text.back() == '\r') text += 'a';  // a CR keeps the LF that may follow
    std::string padded = text + std::string(kLogTextPadding, '\n');

    std::vector<std::string> expected;
    // Cuts the text plainly: "ab\r\n\ncd" gives "ab", an empty line and "cd". A text that ends
    // with a line break gets no empty line after it.
    for (std::size_t begin = 0; begin < text.size();) {
      std::size_t end = text.find_first_of("\r\n\x1a", begin);
      if (end == std::string::npos) end = text.size();
      // A Ctrl-Z at the start of a line ends the text without another line, while one after some
      // characters still closes theirs: "ab\x1a" and "ab\r\x1a" both give just "ab".
      if (end < text.size() && text[end] == '\x1a' && end == begin) break;
      expected.push_back(text.substr(begin, end - begin));
      if (end == text.size() || text[end] == '\x1a') break;
      begin = end + 1 + (text[end] == '\r' && text[end + 1] == '\n' ? 1 : 0);
    }

    LogMarks marks;
    MarkLogText(padded.data(), text.size(), marks);
    std::vector<std::string> lines;
    std::size_t begin = 0;
    // The word that holds textEnd is included, since a last line without a break is closed by a
    // mark at the text's end. For a text of 64 characters that is bit 0 of word 1.
    for (std::size_t word = 0; word <= marks.textEnd / 64; ++word) {
      // Each step takes the lowest set bit and ends &= ends - 1 then clears it, so the line ends
      // come in text order. Bit 3 of word 1 is character 67.
      for (std::uint64_t ends = marks.ends[word]; ends != 0; ends &= ends - 1) {
        std::size_t end = word * 64 + static_cast<std::size_t>(__builtin_ctzll(ends));
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1 + (padded[end] == '\r' && padded[end + 1] == '\n' ? 1 : 0);
      }
    }
    ASSERT_EQ(lines, expected) << round;

    KeywordMarks keywords;
    MarkKeywordStarts(padded.data(), text.size(), keywords);
    // The keyword places are compared over the whole text, also behind a Ctrl-Z, where no more
    // lines are found. Character 70 is bit 6 of word 1.
    for (std::size_t i = 0; i < text.size(); ++i) {
      ASSERT_EQ(marks.keywords.bits[i / 64] >> (i % 64) & 1, keywords.bits[i / 64] >> (i % 64) & 1)
          << i;
    }
  }
}

// Every version of the marking (plain, SSE2, AVX2, AVX-512, AVX-512 with tables) that this
// processor can run marks the same places and line ends as the plain one. Bytes above 127 whose
// low 7 bits are a keyword's letter must not pass for the letter where a keyword ends.
TEST(ActivityKeywordsTest, EveryVectorLevelMarksAsThePlainWayDoes) {
  std::mt19937 random(17);
  // The high bytes are the trap: without the top bit 0xc5 is "E", 0xe4 "d", 0xd2 "R" and 0xf9 "y",
  // letters that keywords end with. In the same way 0x8d would become a CR and 0x9a a Ctrl-Z.
  const std::string pieces[] = {"\r",         "\n",       "\r\n",   "\x1a",     "LINE MESSAGE",
                                "downloaded", "UPLOADED", "* DOOR", "security", "NoRmAlLy",
                                "\x81",       "\xff",     "L",      "D",        "E",
                                "Y",          "\xc5",     "\xe4",   "\xd2",     "\xf9",
                                "\xcc",       "\x8d",     "\x9a"};
  const VectorLevel levels[] = {VectorLevel::kSse2, VectorLevel::kAvx2, VectorLevel::kAvx512,
                                VectorLevel::kAvx512Vbmi};
  for (int round = 0; round < 1500; ++round) {
    std::string text;
    std::size_t length = random() % 700;
    while (text.size() < length) {
      text += random() % 3 == 0 ? pieces[random() % std::size(pieces)]
                                : std::string(1, "abcdelmnsuyoR *-"[random() % 16]);
    }
    std::string padded = text + std::string(kLogTextPadding, '\n');
    // The limit stays in force until it is set again, so the plain marks are made first and each
    // level below sets its own.
    LimitVectorLevel(VectorLevel::kPlain);
    LogMarks plain;
    MarkLogText(padded.data(), text.size(), plain);
    KeywordMarks plainKeywords;
    MarkKeywordStarts(padded.data(), text.size(), plainKeywords);
    for (VectorLevel level : levels) {
      // A level the processor lacks cannot be run and is passed over. The comparison relies on the
      // levels being declared in rising order.
      if (level > DetectedVectorLevel()) continue;
      LimitVectorLevel(level);
      LogMarks marks;
      MarkLogText(padded.data(), text.size(), marks);
      KeywordMarks keywords;
      MarkKeywordStarts(padded.data(), text.size(), keywords);
      SCOPED_TRACE("level " + std::to_string(static_cast<int>(level)));
      ASSERT_EQ(marks.textEnd, plain.textEnd) << round;
      for (std::size_t i = 0; i < text.size(); ++i) {
        ASSERT_EQ(marks.ends[i / 64] >> (i % 64) & 1, plain.ends[i / 64] >> (i % 64) & 1) << i;
        ASSERT_EQ(marks.keywords.bits[i / 64] >> (i % 64) & 1,
                  plain.keywords.bits[i / 64] >> (i % 64) & 1)
            << i;
        ASSERT_EQ(keywords.bits[i / 64] >> (i % 64) & 1, plainKeywords.bits[i / 64] >> (i % 64) & 1)
            << i;
      }
    }
  }
  // Puts the limit back to the highest level, so that tests run later in this process are not held
  // to the last one tried.
  LimitVectorLevel(VectorLevel::kAvx512Vbmi);
}

}  // namespace
}  // namespace zentary
