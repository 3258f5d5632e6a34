// The bytes of a failure report on standard error, for comparing.
#pragma once

#include <string>

namespace quendix::testing {

inline std::string report(int number, const std::string& operation,
                          const std::string& name) {
  return "\r\nrun-time error F" + std::to_string(number) + ": " + operation +
         "(" + name + ")\r\n\r\n";
}

}  // namespace quendix::testing
