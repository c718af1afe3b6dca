// The state behind a connection.
#pragma once

#include <array>
#include <string_view>

#include "mail_manager/codes.h"
#include "mail_manager/managers/managers.h"
#include "mail_manager/sqlite_wrapper.h"
#include "oyl/memory/unique_ptr.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_manager {

// Whether the kind has folders and messages.
constexpr bool HoldsMail(MsgsFunction kind) {
  return kind == MsgsFunction::kMailBox || kind == MsgsFunction::kCache ||
         kind == MsgsFunction::kVunMail;
}

// False for the network messages while nobody is signed in.
bool MayRead(MsgsFunction kind);

class MsgsSession {
 public:
  explicit MsgsSession(MsgsFunction function) : function_(function) {}

  // Opens the database and makes the manager. Only the Config database may be missing.
  [[nodiscard]] bool Open();

  // The kind that a request record means by `requested`.
  MsgsFunction KindOf(MsgsFunction requested) const {
    return requested == MsgsFunction::kConnection ? function_ : requested;
  }

  // Answers `operation(manager)`, on the connection's manager or, for another kind, on one that
  // lives for this call. Answers kError for a kind that holds no mail.
  template <typename Operation>
  [[nodiscard]] MsgsResult WithManager(MsgsFunction kind, Operation operation) {
    if (!HoldsMail(kind)) return MsgsResult::kError;
    if (kind == function_) return operation(*manager_);
    const auto temporary = MakeManager(kind, nullptr);
    return temporary != nullptr ? operation(*temporary) : MsgsResult::kNoMemory;
  }

  // Each kind that holds mail has a selected folder of its own. Empty stands for none.
  std::string_view FolderId(MsgsFunction kind) const {
    return HoldsMail(kind) ? folder_ids_[static_cast<size_t>(kind)].view() : "";
  }
  void SetFolderId(MsgsFunction kind, oyl::OylString folder_id) {
    folder_ids_[static_cast<size_t>(kind)] = std::move(folder_id);
  }

  SqliteWrapper& wrapper() { return lpDbWrapper_; }
  oyl::OylString& result() { return result_; }
  const oyl::OylString& result() const { return result_; }

 private:
  const MsgsFunction function_;
  SqliteWrapper lpDbWrapper_;
  oyl::UniquePtr<MailManagerBase> manager_;
  std::array<oyl::OylString, static_cast<size_t>(MsgsFunction::kVunMail) + 1> folder_ids_;
  oyl::OylString result_;
};

}  // namespace orv::mail_manager
