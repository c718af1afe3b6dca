#include "service/message/line_ends.h"

#include <string_view>

#include "oyl/text/ascii.h"

namespace orv::service {
namespace {

constexpr std::string_view kBinaryDeclaration = "Content-Transfer-Encoding: binary";

}  // namespace

std::string WithCrLfLineEnds(std::string message) {
  std::string converted;
  converted.reserve(message.size());
  bool begins_with_crlf = false;
  std::string_view rest = message;
  for (size_t end = 0; (end = rest.find('\n')) != std::string_view::npos;) {
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
      begins_with_crlf |= converted.empty();
    }
    if (begins_with_crlf && oyl::EqualsIgnoringCase(line, kBinaryDeclaration)) return message;
    converted.append(line).append("\r\n");
  }
  converted.append(rest);
  return converted;
}

}  // namespace orv::service
