/*
 * Entry point of the console converter: hands the host's services and arguments to Zentcvt23Main
 * and its result to FinishOutput.
 */
#include "convert/convert23_run.h"
#include "platform/command_line.h"

int main(int argc, char** argv) {
  const zentary::CommandLine arguments(argc, argv);
  zentary::Services services = zentary::HostServices();
  return zentary::FinishOutput(
      services.console, zentary::Zentcvt23Main(services, arguments.argc(), arguments.argv()));
}
