#pragma once
// Every setting of the system, kept in the options file Zentary.OPT (25 text lines).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"
#include "shared/catalogue.h"

namespace zentary {

class TextReader;

inline constexpr int kMaxNewestUsers = 40;

inline constexpr const char* kOptionsFileName = "Zentary.OPT";
inline constexpr std::uint16_t kOptionsVersion = 250;
inline constexpr std::uint16_t kOldestReadableVersion = 230;

// Field lengths of the texts.
inline constexpr std::size_t kBoardNameLength = 40;
inline constexpr std::size_t kPathLength = 40;
inline constexpr std::size_t kExtensionLength = 3;
inline constexpr std::size_t kBaseNameLength = 8;
inline constexpr std::size_t kFileNameLength = 12;

struct ListSettings {
  std::uint16_t Number = 30;
  std::uint16_t Columns = 2;
  std::int16_t Points = 0;
  bool Down = false;
  std::string FileName;
};

struct TripleSettings {
  std::uint16_t Number = 15;
  std::array<std::int8_t, 3> Categories{};
  std::string FileName;
};

struct OptionsRecord {
  std::uint16_t Version = 0;
  std::string BoardName;
  std::string ActivityLogPath;
  std::string OutputPath;
  std::string UserFilePath;
  std::string AsciiExtension = "ASC";
  std::string AnsiExtension = "SCR";
  bool CountDown = false;
  std::int16_t Background = 1;
  std::int16_t Frame = 11;
  std::int16_t Heading = 12;
  std::int16_t Integer = 15;
  std::int16_t Legend = 10;
  std::int16_t Name = 14;
  std::int16_t Value = 13;
  std::array<ListSettings, kListCount> Lists;
  std::array<TripleSettings, kTripleCount> Triples;
  std::string ActivityLogName = "ACTIVITY.LOG";
  std::string UserFileName = "USERFILE.DAT";
};

// The settings of a new installation (Version 0, as before any file is read).
OptionsRecord DefaultOptions();

// Sets the defaults, then reads Zentary.OPT (or `fileName`) when it exists. A file older than
// version 230 is reported to the error log and leaves the defaults; a directory line longer
// than its field is reported there too, and read cut to the field.
void LoadOptions(Services& services, OptionsRecord& options,
                 const std::string& fileName = kOptionsFileName);

// LoadOptions for a program that only reads the board and writes none of its files: the
// messages that LoadOptions reports to the error log are returned instead, for the program
// to say where it says its warnings.
std::vector<std::string> ReadOptions(Services& services, OptionsRecord& options,
                                     const std::string& fileName = kOptionsFileName);

// Replaces Zentary.OPT with the 25 lines of `options`.
void SaveOptions(Services& services, const OptionsRecord& options);

// The text of the options file: all 25 lines, or the first `lines` of them (the version-230
// layout ends after line 23).
std::string FormatOptionsFile(const OptionsRecord& options, int lines = 25);

// Appends a backslash to a directory that is not empty and ends in none of "\", ":" and "/"
// (a directory typed the Linux way, /srv/board/, already ends in a separator). The backslash
// may make the directory one character longer than its field: a full directory still names
// itself, and the options file keeps the field's 40 characters.
std::string WithBackslash(const std::string& directory);

// Readers of the line layouts the options file shares with the older options files the
// converters read. Each reads one line and moves to the next.

// The text at the start of the line, at most `length` characters.
std::string ReadTextLine(TextReader& text, std::size_t length);
// A directory's line (3 to 5): its first 40 characters; `overlong` tells whether anything but
// blanks stood beyond them.
std::string ReadDirectoryLine(TextReader& text, bool& overlong);
// A list's line: the file name (at most `nameLength` characters, as read), a blank, Y or N for
// Down, then columns, number and points. The newest-users list (`id`) keeps at most 40.
void ReadListLine(TextReader& text, std::size_t nameLength, int id, ListSettings& list);
// A triple list's line: the file name (at most `nameLength` characters, as read), the number
// and the three categories.
void ReadTripleLine(TextReader& text, std::size_t nameLength, TripleSettings& triple);
// The line of the seven colours, Background to Value.
void ReadColourLine(TextReader& text, OptionsRecord& options);

}  // namespace zentary
