// The module's pseudo-random numbers. The generator is its own, so seeding it leaves the host's
// rand() alone. Any thread may call.
#pragma once

#include <cstdint>

namespace orv::oyl {

void SeedRandom(uint32_t seed);

// A number from 0 to 2^31 - 1.
int32_t Random();

}  // namespace orv::oyl
