#pragma once
// The keywords of the lines between a call record's second and last line.

#include <string_view>

namespace zentary {

enum class Activity { kNone, kMessage, kDownload, kUpload, kDoor, kSecurity };

// The activity a record line counts: the first of "LINE MESSAGE", "DOWNLOADED", "UPLOADED",
// "* DOOR" and "SECURITY", in this order, that occurs anywhere in the line; kNone without any.
// One pass over the line, whatever it holds.
Activity ActivityOfLine(std::string_view line);

}  // namespace zentary
