/*
 * Runs ZentaryMain on the host's services; what FinishOutput makes of its result is the exit
 * status.
 */
#include "compiler/compiler_run.h"
#include "platform/command_line.h"

int main(int argc, char** argv) {
  const zentary::CommandLine arguments(argc, argv);
  zentary::Services services = zentary::HostServices();
  return zentary::FinishOutput(services.console,
                               zentary::ZentaryMain(services, arguments.argc(), arguments.argv()));
}
