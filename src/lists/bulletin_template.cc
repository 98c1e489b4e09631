#include "lists/bulletin_template.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "text/text.h"

namespace zentary {

namespace {

constexpr char kEscape = '\x1B';
constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kSauceSize = 128;
constexpr std::size_t kSauceCommentsAt = 104;
constexpr std::size_t kCommentLineSize = 64;

bool IsCodeCharacter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         ch == '.' || ch == '_' || ch == ':';
}

// The length of the ANSI sequence at the start of `text` (which begins with ESC).
std::size_t SequenceLength(std::string_view text) {
  if (text.size() < 2) return text.size();
  if (text[1] != '[') return 2;
  for (std::size_t i = 2; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x40 && byte <= 0x7E) return i + 1;
    if (byte < 0x20 || byte > 0x3F) return i;  // no sequence byte: the sequence ends before it
  }
  return text.size();
}

// The first parameters of a control sequence "ESC [ p1 ; p2 ... final", 0 where not given.
void Parameters(std::string_view sequence, int* first, int* second) {
  *first = 0;
  *second = 0;
  std::string_view rest = sequence.substr(2, sequence.size() - 3);
  for (int* parameter : {first, second}) {
    const std::size_t semicolon = rest.find(';');
    const std::string_view part = rest.substr(0, semicolon);
    std::from_chars(part.data(), part.data() + part.size(), *parameter);
    if (semicolon == std::string_view::npos) break;
    rest.remove_prefix(semicolon + 1);
  }
}

// The column of the caller's screen that the filled bytes reach, counted from 0: printed
// characters move it on, line ends and the cursor sequences move it as a terminal would.
class ScreenColumn {
 public:
  int column() const { return column_; }
  void Text(std::string_view text) {
    for (char ch : text) {
      if (ch == '\r' || ch == '\n') column_ = 0;
      else if (ch == '\t') column_ = (column_ / 8 + 1) * 8;
      else if (ch == '\b') column_ = std::max(0, column_ - 1);
      else ++column_;
    }
  }
  void Sequence(std::string_view sequence) {
    if (sequence.size() < 3 || sequence[1] != '[') return;
    int first = 0;
    int second = 0;
    Parameters(sequence, &first, &second);
    switch (sequence.back()) {
      case 'C': column_ += std::max(first, 1); break;
      case 'D': column_ = std::max(0, column_ - std::max(first, 1)); break;
      case 'H':
      case 'f': column_ = std::max(second, 1) - 1; break;
      default: break;
    }
  }

 private:
  int column_ = 0;
};

std::string TwoDigits(int a, int b, char separator) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d%c%02d", a % 100, separator, b % 100);
  return text;
}

// MM-dd-yy.
std::string DateText(const DateTime& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", date.month % 100, date.day % 100,
                date.year % 100);
  return text;
}

// The filled text of a code: a name or other words, or a figure; none for an empty place.
struct Filling {
  std::string text;
  bool figure = false;
};

Filling Words(std::string_view text) { return {TrimControls(BlankControls(text)), false}; }
Filling Figure(std::int64_t value) { return {std::to_string(value), true}; }
Filling Empty() { return {}; }

Filling LastCallFilling(const LastCall& call, LastCallField field) {
  switch (field) {
    case LastCallField::kName: return Words(call.name);
    case LastCallField::kDate:
      return Words(TwoDigits(call.compiled.local.month, call.compiled.local.day, '-'));
    case LastCallField::kTime:
      return Words(TwoDigits(call.compiled.local.hour, call.compiled.local.minute, ':'));
    case LastCallField::kMessages: return Figure(call.messages);
    case LastCallField::kUploads: return Figure(call.uploads);
    case LastCallField::kDownloads: return Figure(call.downloads);
    case LastCallField::kDoorsOpened: return Figure(call.doorsOpened);
    case LastCallField::kSecurityViolations: return Figure(call.securityViolations);
    case LastCallField::kEnded: return Words(call.endedNormally ? "NORMAL" : "DROP");
  }
  return Empty();
}

Filling Fill(const TemplateCode& code, TemplateFigures& figures) {
  switch (code.key) {
    case TemplateKey::kBoard: return Words(figures.BoardName());
    case TemplateKey::kDate: return Words(DateText(figures.Now()));
    case TemplateKey::kTime: {
      const DateTime now = figures.Now();
      return Words(TwoDigits(now.hour, now.minute, ':'));
    }
    case TemplateKey::kSince: {
      const std::optional<DateTime> first = figures.FirstDay(code.period);
      return first ? Words(DateText(*first)) : Empty();
    }
    case TemplateKey::kListName:
    case TemplateKey::kListValue: {
      const std::optional<ListPlace> place = figures.Place(code.period, code.listId, code.place);
      if (!place) return Empty();
      return code.key == TemplateKey::kListName ? Words(place->name) : Figure(place->value);
    }
    case TemplateKey::kLast: {
      const std::optional<LastCall> call = figures.Last(code.place);
      return call ? LastCallFilling(*call, code.field) : Empty();
    }
    case TemplateKey::kTotal:
      return Figure(static_cast<std::int64_t>(figures.Total(code.period, code.category)));
  }
  return Empty();
}

// The filling in exactly `width` columns: words on the left, cut where longer; figures on
// the right, all "*" where they do not fit, as a figure cut would be a wrong figure.
std::string InWidth(const Filling& filling, std::size_t width) {
  if (width == 0) return filling.text;
  if (!filling.figure) return Cut(PadRight(filling.text, width), width);
  if (filling.text.size() > width) return std::string(width, '*');
  return PadLeft(filling.text, width);
}

}  // namespace

std::string_view TemplateText(std::string_view file) {
  if (file.size() >= kSauceSize && file.substr(file.size() - kSauceSize, 5) == "SAUCE") {
    const std::size_t sauce = file.size() - kSauceSize;
    const std::size_t comments =
        static_cast<unsigned char>(file[sauce + kSauceCommentsAt]) * kCommentLineSize + 5;
    file = file.substr(0, sauce);
    if (comments > 5 && file.size() >= comments &&
        file.substr(file.size() - comments, 5) == "COMNT") {
      file.remove_suffix(comments);
    }
  }
  return file.substr(0, file.find(kCtrlZ));
}

std::string WithoutAnsiSequences(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == kEscape) {
      i += SequenceLength(text.substr(i));
    } else {
      out += text[i++];
    }
  }
  return out;
}

FilledTemplate FillTemplate(std::string_view file, TemplateFigures& figures) {
  const std::string_view text = TemplateText(file);
  FilledTemplate filled;
  std::string& out = filled.colour;
  out.reserve(text.size() * 2);
  ScreenColumn screen;
  int line = 1;
  for (std::size_t i = 0; i < text.size();) {
    const char ch = text[i];
    if (ch == kEscape) {
      const std::string_view sequence = text.substr(i, SequenceLength(text.substr(i)));
      screen.Sequence(sequence);
      out += sequence;
      i += sequence.size();
      continue;
    }
    if (ch == '\n' || (ch == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
    if (ch != '@') {
      screen.Text(text.substr(i, 1));
      out += ch;
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '@') {
      screen.Text("@");
      out += '@';
      i += 2;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && IsCodeCharacter(text[end])) ++end;
    if (end == i + 1 || end == text.size() || text[end] != '@') {
      screen.Text("@");  // an "@" that begins no code
      out += '@';
      ++i;
      continue;
    }
    const std::string_view whole = text.substr(i, end + 1 - i);
    const std::optional<TemplateCode> code = ParseTemplateCode(whole.substr(1, whole.size() - 2));
    std::string filling;
    if (!code) {
      filling = whole;
      const bool known =
          std::any_of(filled.unknownCodes.begin(), filled.unknownCodes.end(),
                      [&](const UnknownTemplateCode& unknown) { return unknown.code == whole; });
      if (!known) filled.unknownCodes.push_back({line, std::string(whole)});
    } else {
      if (code->width > 0 && screen.column() + code->width > kTemplateColumns) {
        filled = FilledTemplate{};
        filled.complete = false;
        filled.badLine = line;
        filled.badCode = whole;
        return filled;
      }
      filling = InWidth(Fill(*code, figures), static_cast<std::size_t>(code->width));
    }
    screen.Text(filling);
    out += filling;
    i = end + 1;
  }
  filled.plain = WithoutAnsiSequences(filled.colour);
  return filled;
}

}  // namespace zentary
