/*
 * Builds input in the byte layout of older formats, an options text and data records, which
 * callers vary by line or by field.
 */
#include "support/old_files.h"

namespace zentary::testing {

const char kOptions15File[] =
    "THE BOARD\r\n"
    "C:\\WC\r\n"
    "C:\\WC\\BULL\\\r\n"
    "ZentaCAL.ASC   25     4\r\n"
    "ZentaMES.ASC   30     3\r\n"
    "ZentaUPL.ASC   30    20\r\n"
    "ZentaDNL.ASC   30    -5\r\n"
    "ZentaDOR.ASC   30     2\r\n"
    "ZentaDRP.ASC   30    -2\r\n"
    "ZentaSEC.ASC   30    -4\r\n"
    "ZentaNEW.ASC   55     0\r\n"
    "ZentaTOP.ASC   30     0\r\n"
    "ZentaBOT.ASC   30     0\r\n"
    "ZentaALL.ASC 1000     0\r\n"
    "ZentaTR1.ASC   15  0  2  3\r\n"
    "ZentaTR2.ASC   15  1  4  8\r\n"
    "ZentaTR3.ASC   15  5  6 10\r\n"
    "17\r\n"
    "4\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n";

std::string WithLine(const std::string& file, int number, const std::string& text) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = file.find("\r\n", start) + 2;
  std::size_t end = file.find("\r\n", start);
  std::string result = file;
  return result.replace(start, end - start, text);
}

std::string Release1Record(const std::string& name, std::uint16_t userNumber, std::uint16_t calls) {
  // The name may have at most 20 bytes, or it would run into the user number at offset 21.
  std::string record(61, '\x5A');
  record[0] = static_cast<char>(name.size());
  record.replace(1, name.size(), name);
  // Low byte first: 300 (0x012C) is stored as 0x2C, 0x01.
  record[21] = static_cast<char>(userNumber & 0xFF);
  record[22] = static_cast<char>(userNumber >> 8);
  record[23] = static_cast<char>(calls & 0xFF);
  record[24] = static_cast<char>(calls >> 8);
  record[37] = 7;
  return record;
}

}  // namespace zentary::testing
