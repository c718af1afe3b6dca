/*
 * Drops a use atomically; the last one runs the deleter, then gives up the weak count that the
 * uses hold together.
 */
#include "oyl/memory/shared_ptr.h"

namespace orv::oyl {

void SharedControl::ReleaseUse() {
  if (use_count.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  deleter(object);
  if (weak_count.fetch_sub(1, std::memory_order_acq_rel) == 1) HeapDeleter()(this);
}

}  // namespace orv::oyl
