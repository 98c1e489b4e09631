/*
 * Passes the command line and the host's services to ZentviewMain; FinishOutput takes its result
 * and gives the exit status.
 */
#include "platform/command_line.h"
#include "view/view_run.h"

int main(int argc, char** argv) {
  const zentary::CommandLine arguments(argc, argv);
  zentary::Services services = zentary::HostServices();
  return zentary::FinishOutput(services.console,
                               zentary::ZentviewMain(services, arguments.argc(), arguments.argv()));
}
