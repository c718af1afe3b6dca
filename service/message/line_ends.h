#pragma once

#include <string>

namespace orv::service {

// Puts a CR before each LF that lacks one. A message that already begins with a CR LF line and
// declares a binary part stays as it is, since there a bare LF is data.
std::string WithCrLfLineEnds(std::string message);

}  // namespace orv::service
