#pragma once
// The pieces that the single and the triple list files share: box characters, centring and
// alignment, the list titles, name shortening, the file name, the credit line and the points
// legend. Texts are code page 437.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lists/list_appearance.h"
#include "platform/output_file.h"
#include "shared/board_file_names.h"  // ListFileName
#include "shared/options.h"

namespace zentary {

// Box characters of code page 437.
namespace box {
inline constexpr char kTopLeft = '\xC9';                 // ╔
inline constexpr char kHorizontal = '\xCD';              // ═
inline constexpr char kTopRight = '\xBB';                // ╗
inline constexpr char kVertical = '\xBA';                // ║
inline constexpr char kLeftTee = '\xCC';                 // ╠
inline constexpr char kRightTee = '\xB9';                // ╣
inline constexpr char kColumnStart = '\xD1';             // ╤
inline constexpr char kColumnCross = '\xD8';             // ╪
inline constexpr char kBottomLeft = '\xC8';              // ╚
inline constexpr char kColumnEnd = '\xCF';               // ╧
inline constexpr char kBottomRight = '\xBC';             // ╝
inline constexpr char kDoubleStart = '\xCB';             // ╦
inline constexpr char kDoubleCross = '\xCE';             // ╬
inline constexpr char kDoubleEnd = '\xCA';               // ╩
inline constexpr std::string_view kSingleBar = " \xB3";  // " │"
inline constexpr std::string_view kDoubleBar = " \xBA";  // " ║"
}  // namespace box

inline constexpr std::string_view kLineEnd = "\r\n";
// How a list file reaches the disk: its bytes before its rename, as the record that the lists
// are due is removed once the last of them is in place and a power cut must not then leave a
// list empty or short; its directory is flushed once after the last list, as no list's rename
// depends on another's.
inline constexpr Durability kListFileDurability = Durability::kSyncedData;

// The credit line's text; the board shows it under every list.
inline constexpr std::string_view kCreditText = "Produced by Zentary";

// The title of list `id` in the list files ("CALLERS", ..., "USERS").
const char* ListTitle(int id);
// The column heading of list `id` ("CALLS", "MESSAGES", ...).
const char* ListHeading(int id);

// `text` centred in `width`: (width - length) div 2 blanks before it, blanks after it up to
// `width`; a text of `width` characters or more is returned unchanged.
std::string Centre(std::string_view text, std::size_t width);
// `number` in signed decimal, preceded by blanks up to `width` (a wider number stays whole).
std::string RightAlign(std::int64_t number, std::size_t width);
// A line of the box: `left`, then `cells` runs of `cellWidth` horizontal lines separated by
// `junction`, then `right` and the line end.
std::string BoxLine(char left, char junction, char right, int cells, std::size_t cellWidth);

// The top of a list's box: its top line, then `title` centred in `inner` characters between
// two bars, in the frame and heading colours, and the line end.
void WriteTitleBox(OutputFile& file, const ListAppearance& a, std::string_view title,
                   std::size_t inner);

// The name trimmed of codes up to 32 and, when longer than `width` and holding a blank,
// shortened to its initial, a full stop and the rest from its first blank ("J. SMITH");
// then filled with blanks and cut to exactly `width` characters.
std::string AbbreviateName(std::string_view name, std::size_t width);

// True unless the colour extension is blank, which switches the colour files off; a set one
// is used as stored.
bool ColourFilesOn(const OptionsRecord& options);

// Writes a user's name as shown: every control character becomes a blank, so no name can put
// a terminal control sequence into a bulletin.
void WriteName(OutputFile& file, std::string_view name);

// [Credit], the credit text, a line end, then [Closing] without a line end.
void WriteCreditLine(OutputFile& file, const ListAppearance& appearance);

// The four lines of the point weights (the Points options of lists 0 to 6).
void WritePointsLegend(OutputFile& file, const OptionsRecord& options);

}  // namespace zentary
