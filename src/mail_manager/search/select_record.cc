#include "mail_manager/search/select_record.h"

namespace orv::mail_manager {

std::optional<std::string_view> FolderIdOf(const ComparisonGroups& groups) {
  std::optional<std::string_view> folder_id;
  for (const auto& group : groups) {
    for (const Comparison& comparison : group) {
      if (comparison.column == kFolderIdColumn) folder_id = comparison.value;
    }
  }
  return folder_id;
}

}  // namespace orv::mail_manager
