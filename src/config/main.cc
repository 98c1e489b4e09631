#include "config/zentinst_run.h"
#include "platform/screen/terminal_backend.h"

int main(int argc, char** argv) {
  zentary::Services services = zentary::HostServices();
  return zentary::ZentinstMain(services, zentary::HostPrinter(), zentary::OpenTerminal, argc,
                               argv);
}
