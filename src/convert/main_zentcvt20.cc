#include <cstdio>
#include <stdexcept>

#include "convert/convert20_run.h"
#include "convert/screen/kit_converter_screen.h"

int main(int argc, char** argv) {
  zentary::Services services = zentary::HostServices();
  try {
    return zentary::Zentcvt20Main(services, argc, argv, zentary::OpenTerminalConverterScreen);
  } catch (const zentary::BreakRequest&) {
    return zentary::kBreakExitCode;  // the terminal is restored by then
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "zentcvt20: %s\n", error.what());
    return 1;
  }
}
