/*
 * Connects the program to the host's console, services, printer and terminal, and passes its exit
 * code through FinishOutput to the system.
 */
#include "config/zentinst_run.h"
#include "platform/command_line.h"
#include "screen/terminal_backend.h"

int main(int argc, char** argv) {
  const zentary::CommandLine arguments(argc, argv);
  zentary::Services services = zentary::HostServices();
  return zentary::FinishOutput(
      services.console,
      zentary::ZentinstMain(services, zentary::HostPrinter(), zentary::OpenTerminal,
                            arguments.argc(), arguments.argv()));
}
