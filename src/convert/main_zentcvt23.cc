#include "convert/convert23_run.h"

int main(int argc, char** argv) {
  zentary::Services services = zentary::HostServices();
  return zentary::Zentcvt23Main(services, argc, argv);
}
