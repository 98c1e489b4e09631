#include "shared/text_reader.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "support/scratch_directory.h"

namespace zentary {
namespace {

using testing::ScratchDirectory;
using testing::WriteFile;

std::vector<std::string> Lines(const std::string& bytes, std::size_t maxLength = 255,
                               std::size_t bufferSize = 3) {
  WriteFile("t.txt", bytes);
  InputFile file(HostFileSystem(), "t.txt");
  TextReader text(file, bufferSize);
  std::vector<std::string> lines;
  std::string line;
  while (text.ReadLine(line, maxLength)) lines.push_back(line);
  return lines;
}

TEST(TextReaderTest, LineEndsAndCtrlZ) {
  ScratchDirectory dir;
  using V = std::vector<std::string>;
  // A small buffer puts the CR and its LF in different reads.
  EXPECT_EQ(Lines("ab\r\ncd\r\n"), (V{"ab", "cd"}));
  EXPECT_EQ(Lines("ab\rcd\nef"), (V{"ab", "cd", "ef"}));
  EXPECT_EQ(Lines("ab\r\n\r\ncd"), (V{"ab", "", "cd"}));
  EXPECT_EQ(Lines("ab\n\rcd"), (V{"ab", "", "cd"}));
  EXPECT_EQ(Lines("ab\r\ncd\032ef\r\n"), (V{"ab", "cd"}));
  EXPECT_EQ(Lines(""), V{});
  EXPECT_EQ(Lines("\x1a"), V{});
  EXPECT_EQ(Lines("abcdefgh\r\nxy", 3), (V{"abc", "xy"}));
}

// A byte order mark that a Windows editor put at the start is no part of the text; anywhere
// else, or cut short, its bytes are text as any other.
TEST(TextReaderTest, AByteOrderMarkAtTheStartIsSkipped) {
  ScratchDirectory dir;
  using V = std::vector<std::string>;
  for (std::size_t buffer : {1, 3, 4096}) {
    SCOPED_TRACE(buffer);
    EXPECT_EQ(Lines("\xEF\xBB\xBF"
                    "ab\r\ncd\r\n",
                    255, buffer),
              (V{"ab", "cd"}));
    EXPECT_EQ(Lines("\xEF\xBB\xBF", 255, buffer), V{});
    EXPECT_EQ(Lines("\xEF\xBB\xBF\r\nx", 255, buffer), (V{"", "x"}));
    EXPECT_EQ(Lines("a\r\n\xEF\xBB\xBF"
                    "b",
                    255, buffer),
              (V{"a",
                 "\xEF\xBB\xBF"
                 "b"}));
    EXPECT_EQ(Lines("\xEF\xBB"
                    "ab",
                    255, buffer),
              (V{"\xEF\xBB"
                 "ab"}));
  }
  WriteFile("n.txt",
            "\xEF\xBB\xBF"
            "250\r\n");
  InputFile file(HostFileSystem(), "n.txt");
  TextReader text(file, 2);
  EXPECT_EQ(text.ReadNumber(), 250);
}

TEST(TextReaderTest, NumbersSkipBlanksAndLineEndsAndReadZeroAtTheEnd) {
  ScratchDirectory dir;
  WriteFile("n.txt", "  12\r\n\r\n -7 $1F\r\n");
  InputFile file(HostFileSystem(), "n.txt");
  TextReader text(file, 2);
  EXPECT_EQ(text.ReadNumber(), 12);
  EXPECT_EQ(text.ReadNumber(), -7);
  EXPECT_EQ(text.ReadNumber(), 31);
  EXPECT_EQ(text.ReadNumber(), 0);
  EXPECT_EQ(text.ReadNumber(), 0);
}

TEST(TextReaderTest, AFieldWithoutANumberIsError106) {
  ScratchDirectory dir;
  for (const char* bad : {"MY BOARD\r\n", "12x\r\n", "-\r\n", "$\r\n", "99999999999999999999"}) {
    WriteFile("n.txt", bad);
    InputFile file(HostFileSystem(), "n.txt");
    TextReader text(file);
    try {
      text.ReadNumber();
      ADD_FAILURE() << "no error for " << bad;
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), 106) << bad;
      EXPECT_STREQ(error.what(), "Runtime error 106: invalid numeric format: n.txt line 1");
    }
  }
}

TEST(TextReaderTest, Error106NamesTheLineOfTheBadNumber) {
  ScratchDirectory dir;
  // CR LF, a lone LF and a lone CR each end one line; blank lines are skipped by the number.
  WriteFile("n.txt", "1\r\nname\n2 3\r\r\n\r\n 4x\r\n");
  InputFile file(HostFileSystem(), "n.txt");
  TextReader text(file, 3);
  EXPECT_EQ(text.ReadNumber(), 1);
  text.SkipLine();
  std::string line;
  EXPECT_TRUE(text.ReadLine(line, 80));
  EXPECT_EQ(text.ReadNumber(), 2);
  EXPECT_EQ(text.ReadNumber(), 3);
  try {
    text.ReadNumber();
    ADD_FAILURE() << "no error";
  } catch (const RunError& error) {
    EXPECT_STREQ(error.what(), "Runtime error 106: invalid numeric format: n.txt line 6");
  }
}

TEST(TextReaderTest, StringsStopAtTheLineEndOrTheFieldLength) {
  ScratchDirectory dir;
  WriteFile("s.txt", "ZentyCAL Y 2    30\r\nAB\r\n");
  InputFile file(HostFileSystem(), "s.txt");
  TextReader text(file);
  EXPECT_EQ(text.ReadString(8), "ZentyCAL");
  EXPECT_EQ(text.ReadChar(), ' ');
  EXPECT_EQ(text.ReadChar(), 'Y');
  EXPECT_EQ(text.ReadNumber(), 2);
  EXPECT_EQ(text.ReadNumber(), 30);
  text.SkipLine();
  EXPECT_EQ(text.ReadString(8), "AB");
  EXPECT_EQ(text.ReadChar(), '\r');  // at the line end
  text.SkipLine();
  EXPECT_TRUE(text.AtEnd());
  EXPECT_EQ(text.ReadChar(), '\x1a');
}

}  // namespace
}  // namespace zentary
