#include "shared/error_log.h"

#include <string>

#include "shared/output_file.h"
#include "text/date_time.h"

namespace zentary {

namespace {

void ShowError(Services& services, std::string_view text) {
  services.console.WriteLine("\a");
  services.console.WriteLine(text);
  services.console.WriteLine();
}

void WriteErrorLog(Services& services, std::string_view text, const DateTime& now) {
  // Not flushed before its rename: no later step counts on it, the console has shown the
  // message already, and the next message replaces whatever a power cut left.
  OutputFile file(services, kErrorLogName);
  file.Write(FormatDatePicture("MM-dd-yy", now));
  file.Write("   ");
  file.Write(FormatTimePicture("HH:mm:ss", now));
  file.Write("\r\n");
  file.Write(text);
  file.Write("\r\n");
  file.Commit();
}

bool SameTime(const DateTime& a, const DateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

}  // namespace

void ReportError(Services& services, std::string_view message) {
  std::string_view text = message.substr(0, 80);
  ShowError(services, text);
  WriteErrorLog(services, text, services.clock.Now());
}

void ReportError(Services& services, ErrorLogMemory& memory, std::string_view message) {
  std::string_view text = message.substr(0, 80);
  ShowError(services, text);
  DateTime now = services.clock.Now();
  if (memory.written && SameTime(memory.time, now) && memory.message == text) return;
  memory.written = false;
  WriteErrorLog(services, text, now);
  memory.written = true;
  memory.time = now;
  memory.message.assign(text);
}

void SoundAlarm(Services& services) { services.alarm.Tone(660, 20); }

}  // namespace zentary
