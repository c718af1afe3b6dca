// How the service deals with what goes wrong.
#pragma once

#include <stdexcept>
#include <string_view>

namespace orv::service {

// Ends the command under way with an error result. The text becomes a line on standard error, so it
// never holds a password.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `text` as one line to standard error, whatever characters it holds.
void Warn(std::string_view text);

}  // namespace orv::service
