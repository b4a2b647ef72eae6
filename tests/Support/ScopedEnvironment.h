#pragma once
// Sets or removes environment variables for one test and puts every one it touched back as it was
// at the end.

#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

namespace Veldra::Testing {

class ScopedEnvironment {
public:
  ScopedEnvironment() = default;
  ScopedEnvironment(ScopedEnvironment const&) = delete;
  ScopedEnvironment& operator=(ScopedEnvironment const&) = delete;
  ~ScopedEnvironment() {
    for (auto const& [name, value] : oSaved) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

  void Set(std::string const& name, std::string const& value) {
    Remember(name);
    setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(std::string const& name) {
    Remember(name);
    unsetenv(name.c_str());
  }

private:
  void Remember(std::string const& name) {
    if (oSaved.count(name)) return;
    char const* value = getenv(name.c_str());
    oSaved[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }

  std::map<std::string, std::optional<std::string>> oSaved;
};

}  // namespace Veldra::Testing
