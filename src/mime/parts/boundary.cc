#include "mime/parts/boundary.h"

#include <algorithm>
#include <array>

#include "mime/result.h"
#include "oyl/random.h"
#include "oyl/text/oyl_string.h"
#include "platform/clock.h"
#include "platform/kernel.h"

namespace orv::mime {
namespace {

constexpr size_t kBoundaryLength = 32;
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";

constinit std::array<char, kBoundaryLength + 1> boundary = {};

}  // namespace

int32_t mimeCreateBoundary(const char* prefix) {
  const std::string_view front = oyl::ViewOf(prefix);
  if (front.size() > kBoundaryLength) return kErrFailed;
  oyl::SeedRandom(static_cast<uint32_t>(platform::CurrentTick()));
  char* const rest = std::copy(front.begin(), front.end(), boundary.data());
  std::generate(rest, &boundary.back(), [] {
    const uint32_t number = static_cast<uint32_t>(oyl::Random()) + platform::ChangingNumber();
    return kAlphabet[number % kAlphabet.size()];
  });
  return kOk;
}

std::string_view CurrentBoundary() { return boundary.data(); }

}  // namespace orv::mime
