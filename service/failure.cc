#include "service/failure.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "service/names.h"

namespace orv::service {

void Warn(std::string_view text) {
  std::string line(text);
  std::replace_if(line.begin(), line.end(), IsControl, '?');
  std::fprintf(stderr, "orv-mail-resident: %s\n", line.c_str());
}

}  // namespace orv::service
