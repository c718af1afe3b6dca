#include "mime/mime_data.h"

#include "mime/access/data_files.h"
#include "mime/result.h"

namespace orv::mime {

int64_t mimeGetDataSize(const MimeData* data) {
  if (data == nullptr) return kErrFailed;
  if (data->location != MIME_DATA_MEMORY && data->location != MIME_DATA_FILE) return 0;
  if (data->location == MIME_DATA_MEMORY || data->size != 0) return data->size;
  uint32_t file_size = 0;
  if (getFileSize(&file_size, data->path()) != kOk) return kErrFailed;
  return file_size > data->start ? file_size - data->start : 0;
}

}  // namespace orv::mime
