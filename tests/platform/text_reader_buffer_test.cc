#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_reader.h"
#include "support/scratch_directory.h"

namespace zentary {
namespace {

using testing::ScratchDirectory;
using testing::WriteFile;

// ReadLine takes whole runs of the buffer at once; it must cut the same lines as reading the
// text character by character (ReadString, then SkipLine), wherever the buffer ends fall.
TEST(TextReaderBufferTest, ReadLineCutsTheLinesOfReadingCharacterByCharacter) {
  ScratchDirectory dir;
  std::mt19937 random(3);
  const char alphabet[] = {'a', 'b', '\r', '\n', '\x1a', '-', ' ', '\x81'};
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    std::size_t length = random() % 200;
    for (std::size_t i = 0; i < length; ++i) {
      bytes.push_back(random() % 4 == 0 ? alphabet[random() % 8] : static_cast<char>('c' + random() % 20));
    }
    if (random() % 2) bytes.erase(std::remove(bytes.begin(), bytes.end(), '\x1a'), bytes.end());
    WriteFile("t.txt", bytes);
    std::size_t bufferSize = 1 + random() % 40;
    std::size_t maxLength = random() % 30;

    std::vector<std::string> expected;
    {
      InputFile file(HostFileSystem(), "t.txt");
      TextReader text(file, bufferSize);
      while (!text.AtEnd()) {
        expected.push_back(text.ReadString(maxLength));
        text.SkipLine();
      }
    }
    std::vector<std::string> lines;
    {
      InputFile file(HostFileSystem(), "t.txt");
      TextReader text(file, bufferSize);
      std::string line = "left over";
      while (text.ReadLine(line, maxLength)) lines.push_back(line);
      EXPECT_EQ(line, "");
    }
    ASSERT_EQ(lines, expected) << "buffer " << bufferSize << ", length " << maxLength;
  }
}

// The lines of a stretch as its readers split them: at a CR (with the LF after it), at a lone
// LF, and up to the first Ctrl-Z, each cut to `maxLength`. True when a Ctrl-Z ended the text.
bool SplitStretch(const TextReader::Stretch& stretch, std::size_t maxLength,
                  std::vector<std::string>& lines) {
  std::string_view text(stretch.text, stretch.size);
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find_first_of("\r\n\x1a", begin);
    if (end == std::string_view::npos) end = text.size();
    if (end < text.size() && text[end] == '\x1a' && end == begin) return true;
    lines.emplace_back(text.substr(begin, std::min(end - begin, maxLength)));
    if (end == text.size()) break;
    if (text[end] == '\x1a') return true;
    begin = end + 1 + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 1 : 0);
  }
  return false;
}

// ReadStretch hands out stretches of whole lines that split into the lines of ReadLine,
// wherever the buffer ends fall and however long the lines are, each stretch followed by the
// padding a scanner may read.
TEST(TextReaderBufferTest, ReadStretchHandsOutTheLinesOfReadLine) {
  ScratchDirectory dir;
  std::mt19937 random(7);
  const char alphabet[] = {'a', 'b', '\r', '\n', '\x1a', '-', ' ', '\x81', '\r', '\n'};
  for (int round = 0; round < 600; ++round) {
    std::string bytes;
    std::size_t length = random() % 300;
    for (std::size_t i = 0; i < length; ++i) {
      bytes.push_back(random() % 5 == 0 ? alphabet[random() % 10] : static_cast<char>('c' + random() % 20));
    }
    if (random() % 2) bytes.erase(std::remove(bytes.begin(), bytes.end(), '\x1a'), bytes.end());
    WriteFile("t.txt", bytes);
    std::size_t bufferSize = 1 + random() % 70;
    // A line longer than the buffer is handed out cut, to one character less at the least.
    std::size_t maxLength = random() % std::max<std::size_t>(bufferSize, 2);

    std::vector<std::string> expected;
    {
      InputFile file(HostFileSystem(), "t.txt");
      TextReader text(file, bufferSize);
      std::string line;
      while (text.ReadLine(line, maxLength)) expected.push_back(line);
    }
    std::vector<std::string> lines;
    {
      InputFile file(HostFileSystem(), "t.txt");
      TextReader text(file, bufferSize);
      TextReader::Stretch stretch;
      bool ended = false;
      while (!ended && text.ReadStretch(stretch)) {
        volatile char last = stretch.text[stretch.size + TextReader::kLinePadding - 1];  // readable
        (void)last;
        ASSERT_GT(stretch.size, 0u);
        ended = SplitStretch(stretch, maxLength, lines);
      }
      if (!ended) {
        EXPECT_FALSE(text.ReadStretch(stretch));
      }
    }
    ASSERT_EQ(lines, expected) << "buffer " << bufferSize << ", length " << maxLength;
  }
}

}  // namespace
}  // namespace zentary
