#include "mime/header/header_cache.h"

#include "mime/access/data_access.h"
#include "mime/header/fields.h"
#include "mime/log.h"

namespace orv::mime {
namespace {

constexpr uint32_t kMaxCachedHeaderSize = 0x8000;

}  // namespace

int32_t HeaderCache::cacheHeader(const MimeData& msg) {
  freeHeaderCache();
  int32_t result = LocateHeader(header_, msg);
  if (result == kOk && header_.location == MIME_DATA_FILE && header_.size <= kMaxCachedHeaderSize) {
    MimeDataAccess ctx;
    result = mimeDataAccessOpen(&ctx, nullptr, &header_);
    if (result == kOk) result = ReadAll(ctx, header_.size, copy_);
    header_ = MemorySource(copy_.view());
  }
  if (result == kErrNoMemory) return Fail(kMimeApi, kErrFailed, "cacheHeader : malloc error");
  return result == kOk ? kOk : Fail(kMimeApi, kErrFailed, "cacheHeader : get header error");
}

void HeaderCache::freeHeaderCache() {
  header_ = {};
  copy_.Clear();
}

}  // namespace orv::mime
