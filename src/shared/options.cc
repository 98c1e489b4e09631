#include "shared/options.h"

#include <vector>

#include "platform/input_file.h"
#include "platform/output_file.h"
#include "platform/text_reader.h"
#include "shared/error_log.h"
#include "text/line_ends.h"
#include "text/text.h"

namespace zentary {

namespace {

std::string Number(std::int64_t value, std::size_t width) {
  return PadLeft(std::to_string(value), width);
}

// A number that follows another number on its line. A value that fills its field (a colour of
// 1000 or -10, a category of -10) gets a blank in front, so that the two never run together
// into one unreadable number.
std::string FollowingNumber(std::int64_t value, std::size_t width) {
  std::string text = std::to_string(value);
  return text.size() >= width ? " " + text : PadLeft(text, width);
}

}  // namespace

OptionsRecord DefaultOptions() {
  OptionsRecord options;
  for (int id = 0; id < kListCount; ++id) {
    ListSettings& list = options.Lists[id];
    list.Number = kListRows[id].defaultNumber;
    list.Columns = 2;
    list.Points = id < kCategoryCount ? kCategoryRows[id].defaultPoints : 0;
    list.Down = false;
    list.FileName = kListRows[id].defaultFileName;
  }
  for (int t = 0; t < kTripleCount; ++t) {
    TripleSettings& triple = options.Triples[t];
    triple.Number = 15;
    triple.Categories = kTripleRows[t].defaultCategories;
    triple.FileName = kTripleRows[t].defaultFileName;
  }
  return options;
}

// Gives a prefix to which a file name can be joined directly. An empty directory stays empty, so
// that the name stands alone, and "C:" is left as it is, since a backslash would turn the drive's
// current directory into its root.
std::string WithBackslash(const std::string& directory) {
  if (directory.empty()) return directory;
  const char last = directory.back();
  // A directory typed the Linux way already ends in a separator.
  if (last == '\\' || last == ':' || last == '/') return directory;
  // Kept beyond the field's 40 characters: cut, a full directory would name its parent and
  // glue the file name onto its last part.
  return directory + "\\";
}

std::string ReadDirectoryLine(TextReader& text, bool& overlong) {
  std::string value = text.ReadString(kPathLength);
  // What stands beyond the field: blanks there lose nothing, anything else is cut away.
  overlong = false;
  // The loop ends only at a carriage return or Ctrl-Z, so it counts on ReadChar giving one of them
  // when the input runs out.
  for (char c = text.ReadChar(); c != kCr && c != kCtrlZ; c = text.ReadChar()) {
    if (c != ' ' && c != '\t') overlong = true;
  }
  text.SkipLine();
  return value;
}

std::string ReadTextLine(TextReader& text, std::size_t length) {
  std::string value = text.ReadString(length);
  text.SkipLine();
  return value;
}

void ReadListLine(TextReader& text, std::size_t nameLength, int id, ListSettings& list) {
  list.FileName = text.ReadString(nameLength);
  // Passes over the blank between the name field and the Y or N. The name is read by length, so a
  // shorter name must be padded to the full field for the letter to be found here.
  text.ReadChar();
  list.Down = text.ReadChar() == 'Y';
  list.Columns = static_cast<std::uint16_t>(text.ReadNumber());
  list.Number = static_cast<std::uint16_t>(text.ReadNumber());
  list.Points = static_cast<std::int16_t>(text.ReadNumber());
  text.SkipLine();
  // Only the list of newest users has an upper limit on reading; the other lists keep the number
  // the file gives.
  if (id == kNewestUsers && list.Number > kMaxNewestUsers) list.Number = kMaxNewestUsers;
}

void ReadTripleLine(TextReader& text, std::size_t nameLength, TripleSettings& triple) {
  triple.FileName = text.ReadString(nameLength);
  triple.Number = static_cast<std::uint16_t>(text.ReadNumber());
  for (std::int8_t& category : triple.Categories) {
    category = static_cast<std::int8_t>(text.ReadNumber());
  }
  text.SkipLine();
}

// Seven numbers without labels, told apart by their order alone, which must stay that of the
// colour line in FormatOptionsFile.
void ReadColourLine(TextReader& text, OptionsRecord& options) {
  for (std::int16_t* colour : {&options.Background, &options.Frame, &options.Heading,
                               &options.Integer, &options.Legend, &options.Name, &options.Value}) {
    *colour = static_cast<std::int16_t>(text.ReadNumber());
  }
  text.SkipLine();
}

std::vector<std::string> ReadOptions(Services& services, OptionsRecord& options,
                                     const std::string& fileName) {
  std::vector<std::string> messages;
  options = DefaultOptions();
  // Emptied so that the check at the end can tell whether the file supplied a name. The fallback
  // then also covers a missing file, an old format and a blank line.
  options.UserFileName.clear();
  if (std::unique_ptr<InputFile> opened = OpenOrdinaryFile(services.files, fileName)) {
    InputFile& file = *opened;
    TextReader text(file);
    options.Version = static_cast<std::uint16_t>(text.ReadNumber());
    text.SkipLine();
    if (options.Version < kOldestReadableVersion) {
      // Saved for the message, because the reset below overwrites the version just read from the
      // file.
      std::uint16_t found = options.Version;
      file.Close();
      options = DefaultOptions();
      options.UserFileName.clear();
      messages.push_back("Old option file format - " + std::to_string(found));
      messages.push_back("Need " + std::to_string(kOldestReadableVersion) + " or later.");
    } else {
      options.BoardName = ReadTextLine(text, kBoardNameLength);
      // Lines 3 to 5; a hand-edited line longer than the field is said, not used cut silently.
      std::vector<int> overlongLines;
      int line = 3;
      for (std::string* directory :
           {&options.ActivityLogPath, &options.OutputPath, &options.UserFilePath}) {
        bool overlong = false;
        *directory = ReadDirectoryLine(text, overlong);
        if (overlong) overlongLines.push_back(line);
        ++line;
      }
      options.AsciiExtension = ReadTextLine(text, kExtensionLength);
      options.AnsiExtension = ReadTextLine(text, kExtensionLength);
      options.CountDown = ReadTextLine(text, 1) == "Y";
      ReadColourLine(text, options);
      for (int id = 0; id < kListCount; ++id) {
        ListSettings& list = options.Lists[id];
        ReadListLine(text, kBaseNameLength, id, list);
        // The name comes back with the blanks that pad its field in the file; they must go before
        // it can serve as a file name.
        list.FileName = TrimControls(list.FileName);
      }
      for (TripleSettings& triple : options.Triples) {
        ReadTripleLine(text, kBaseNameLength, triple);
        triple.FileName = TrimControls(triple.FileName);
      }
      options.ActivityLogName = ReadTextLine(text, kFileNameLength);
      options.UserFileName = ReadTextLine(text, kFileNameLength);
      file.Close();
      // Separators are added only after reading, so the length check above has judged each
      // directory as it was typed.
      options.ActivityLogPath = WithBackslash(options.ActivityLogPath);
      options.OutputPath = WithBackslash(options.OutputPath);
      options.UserFilePath = WithBackslash(options.UserFilePath);
      for (int overlong : overlongLines) {
        messages.push_back(fileName + " line " + std::to_string(overlong) +
                           ": directory longer than " + std::to_string(kPathLength) +
                           " characters, cut to " + std::to_string(kPathLength) + ".");
      }
    }
  }
  if (options.UserFileName.empty()) options.UserFileName = "USERFILE.DAT";
  return messages;
}

// Each report replaces the one before in Zentary.ERR, so of several messages the console shows all
// but the log keeps only the last.
void LoadOptions(Services& services, OptionsRecord& options, const std::string& fileName) {
  for (const std::string& message : ReadOptions(services, options, fileName)) {
    ReportError(services, message);
  }
}

// Gives the first `lines` lines of the file: 2 yields the version and the board name, 0 an empty
// text. Later lines are still formatted but dropped by the lambda, which keeps the field order in
// one place.
std::string FormatOptionsFile(const OptionsRecord& options, int lines) {
  std::string out;
  int written = 0;
  auto line = [&](const std::string& text) {
    if (written++ < lines) out += text + "\r\n";
  };
  line(std::to_string(options.Version));
  line(options.BoardName);
  // A full directory's separator lives in memory only (see WithBackslash).
  line(Cut(options.ActivityLogPath, kPathLength));
  line(Cut(options.OutputPath, kPathLength));
  line(Cut(options.UserFilePath, kPathLength));
  line(options.AsciiExtension);
  line(options.AnsiExtension);
  line(options.CountDown ? "Y" : "N");
  std::string colours;
  for (std::int16_t colour : {options.Background, options.Frame, options.Heading, options.Integer,
                              options.Legend, options.Name, options.Value}) {
    // Only the first colour has no number before it. Colours 7 and 1000 come out as "  7 1000";
    // plain padding to 3 would give "  71000", which reads back as one number.
    colours += colours.empty() ? Number(colour, 3) : FollowingNumber(colour, 3);
  }
  line(colours);
  for (const ListSettings& list : options.Lists) {
    // These widths need no extra blank. The columns follow a letter, a 16-bit count has at most 5
    // digits in its 6 places, and the lowest points value, -32768, takes 6 of 7, so the numbers
    // stay apart.
    line(PadRight(list.FileName, kBaseNameLength) + (list.Down ? " Y" : " N") +
         Number(list.Columns, 2) + Number(list.Number, 6) + Number(list.Points, 7));
  }
  for (const TripleSettings& triple : options.Triples) {
    std::string text = PadRight(triple.FileName, kBaseNameLength) + Number(triple.Number, 4);
    // With the default first triple the line ends in "  15  0  2  3"; a category of -10 would fill
    // its 3 places and so gets a blank in front.
    for (std::int8_t category : triple.Categories) text += FollowingNumber(category, 3);
    line(text);
  }
  line(options.ActivityLogName);
  line(options.UserFileName);
  return out;
}

void SaveOptions(Services& services, const OptionsRecord& options) {
  // Unlike the error log, the options ask for synced durability: they are read back by later runs,
  // and a lost message matters less than lost settings.
  OutputFile file(services, kOptionsFileName, Durability::kSynced);
  file.Write(FormatOptionsFile(options));
  file.Commit();
}

}  // namespace zentary
