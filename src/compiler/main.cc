#include "compiler/compiler_run.h"

int main(int argc, char** argv) {
  zentary::Services services = zentary::HostServices();
  return zentary::ZentaryMain(services, argc, argv);
}
