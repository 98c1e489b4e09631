#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "shared/text_reader.h"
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
      bytes.push_back(random() % 4 == 0 ? alphabet[random() % 8]
                                        : static_cast<char>('c' + random() % 20));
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

}  // namespace
}  // namespace zentary
