#pragma once
// An environment for tests: the variables set here and no others.

#include <map>
#include <optional>
#include <string>

#include "platform/environment.h"

namespace zentary::testing {

class FixedEnvironment : public Environment {
 public:
  std::map<std::string, std::string> variables;

  std::optional<std::string> Variable(const std::string& name) override {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  }
};

}  // namespace zentary::testing
