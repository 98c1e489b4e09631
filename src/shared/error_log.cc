#include "shared/error_log.h"

#include <string>

#include "platform/output_file.h"

namespace zentary {

void ReportError(Services& services, std::string_view message) {
  std::string_view text = message.substr(0, 80);
  services.console.WriteLine("\a");
  services.console.WriteLine(text);
  services.console.WriteLine();

  DateTime now = services.clock.Now();
  OutputFile file(services.files, kErrorLogName);
  file.Write(FormatDatePicture("MM-dd-yy", now));
  file.Write("   ");
  file.Write(FormatTimePicture("HH:mm:ss", now));
  file.Write("\r\n");
  file.Write(text);
  file.Write("\r\n");
  file.Commit();
}

void SoundAlarm(Services& services) { services.alarm.Tone(660, 20); }

}  // namespace zentary
