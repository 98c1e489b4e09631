#include "view/view_run.h"

int main(int argc, char** argv) {
  zentary::Services services = zentary::HostServices();
  return zentary::ZentviewMain(services, argc, argv);
}
