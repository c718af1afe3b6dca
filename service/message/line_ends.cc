#include "service/message/line_ends.h"

#include <string_view>

#include "oyl/text/ascii.h"

namespace orv::service {
namespace {

bool DeclaresBinary(std::string_view line) {
  constexpr std::string_view kField = "Content-Transfer-Encoding:";
  if (!oyl::EqualsIgnoringCase(line.substr(0, kField.size()), kField)) return false;
  std::string value(line.substr(kField.size()));
  std::erase_if(value, oyl::IsSpace);
  return oyl::EqualsIgnoringCase(value, "binary");
}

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
    if (begins_with_crlf && DeclaresBinary(line)) return message;
    converted.append(line).append("\r\n");
  }
  converted.append(rest);
  return converted;
}

}  // namespace orv::service
