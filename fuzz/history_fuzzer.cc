// The history file Zentary.HIS as ReadHistory reads it. Any bytes either decode to a history,
// which encoded again gives the same bytes, or are refused as damaged and read as empty;
// never a crash, a hang or an allocation beyond what the bytes can hold. Each input is tried
// as it is and with its last four bytes made the right CRC-32, so that the fuzzer reaches the
// fields behind the check.

#include <array>
#include <string>

#include "fuzz_scratch.h"
#include "shared/history.h"

using namespace zentary;

namespace {

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) {
    crc ^= static_cast<unsigned char>(ch);
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

void Check(const std::string& bytes) {
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput(kHistoryFileName, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                   bytes.size());
  const std::optional<History> decoded = DecodeHistory(bytes);
  fuzz::FuzzServices fuzz;
  const History read = ReadHistory(fuzz.services);
  if (!decoded) {
    fuzz::Require(read.runs.empty() && read.lastCalls.empty(), "a damaged history not empty");
    return;
  }
  fuzz::Require(decoded->lastCalls.size() <= kLastCallsKept, "more last calls than are kept");
  const std::string encoded = EncodeHistory(*decoded);
  fuzz::Require(encoded == bytes, "a history written back differs from its bytes");
  fuzz::Require(EncodeHistory(read) == encoded, "the file read otherwise than its bytes");
  const std::optional<History> again = DecodeHistory(encoded);
  fuzz::Require(again.has_value(), "a written history cannot be read back");
  fuzz::Require(EncodeHistory(*again) == encoded, "a written history read back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  if (bytes.size() < 4) return 0;
  const std::uint32_t crc = Crc32(std::string_view(bytes).substr(0, bytes.size() - 4));
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
  Check(bytes);
  return 0;
}
