/*
 * Entry point of the full-screen converter: runs it on the host's services and maps the exceptions
 * that leave it to exit codes. FinishOutput gets the last word on the code returned.
 */
#include <stdexcept>
#include <string>

#include "convert/convert20_run.h"
#include "convert/screen/kit_converter_screen.h"
#include "platform/command_line.h"

namespace {

int RunZentcvt20(zentary::Services& services, const zentary::CommandLine& arguments) {
  try {
    return zentary::Zentcvt20Main(services, arguments.argc(), arguments.argv(),
                                  zentary::OpenTerminalConverterScreen);
  } catch (const zentary::BreakRequest&) {
    return zentary::kBreakExitCode;  // the terminal is restored by then
  } catch (const std::runtime_error& error) {
    // Zentcvt20Main opens the screen outside its own try block, so a runtime_error thrown while
    // opening it is reported here.
    services.console.WriteError(std::string("zentcvt20: ") + error.what() + "\n");
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const zentary::CommandLine arguments(argc, argv);
  zentary::Services services = zentary::HostServices();
  return zentary::FinishOutput(services.console, RunZentcvt20(services, arguments));
}
