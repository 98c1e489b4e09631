#include "platform/environment.h"

#include <cstdlib>

namespace zentary {
namespace {

// The C library's getenv serves both systems: the names and the values the programs read
// are plain ASCII.
class ProcessEnvironment : public Environment {
 public:
  std::optional<std::string> Variable(const std::string& name) override {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  }
};

}  // namespace

Environment& HostEnvironment() {
  static ProcessEnvironment environment;
  return environment;
}

}  // namespace zentary
