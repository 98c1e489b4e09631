#pragma once
// The environment variables the program was started with, behind an interface so that a test
// can set them without changing the process's own.

#include <optional>
#include <string>

namespace zentary {

class Environment {
 public:
  virtual ~Environment() = default;
  // The value of the variable `name`; nothing when it is not set.
  virtual std::optional<std::string> Variable(const std::string& name) = 0;
};

// The environment of the running process.
Environment& HostEnvironment();

}  // namespace zentary
