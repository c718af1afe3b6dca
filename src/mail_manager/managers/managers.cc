#include "mail_manager/managers/managers.h"

#include <algorithm>
#include <utility>

#include "mail_manager/diagnostics.h"
#include "mail_manager/managers/message_files.h"
#include "mail_manager/query.h"
#include "oyl/text/ascii.h"

namespace orv::mail_manager {
namespace {

// The reader of a mailbox. No mailbox format is supported, so it reads nothing.
class MBoxWrapper {
 public:
  static MsgsResult get(const GetRecord& /*mail*/, oyl::OylString& /*result*/) {
    tracePrint("MBoxWrapper::get");
    return MsgsResult::kSuccess;
  }
};

bool isNumber(std::string_view text) { return std::all_of(text.begin(), text.end(), oyl::IsDigit); }

// Empty for an unknown part.
std::string_view ExtensionOf(std::string_view part) {
  if (part == kPartAll) return ".eml";
  if (part == kPartHeader) return ".header";
  return part == kPartBody ? ".body" : "";
}

MsgsResult Unsupported(const GetRecord& record, oyl::OylString& result) {
  ORV_MSGS_ERROR("get %.*s not supported.", static_cast<int>(record.part.size()),
                 record.part.data());
  result.Clear();
  return MsgsResult::kNotSupported;
}

MsgsResult DeliverFile(const GetRecord& record, oyl::OylString path, oyl::OylString& result) {
  switch (record.outputMode) {
    case OutputMode::kPath:
      if (!fileExists(path)) return MsgsResult::kNotFound;
      result = std::move(path);
      return MsgsResult::kSuccess;
    case OutputMode::kContents:
      return readFileContents(path, result);
  }
  return Unsupported(record, result);
}

template <typename Manager>
oyl::UniquePtr<MailManagerBase> Make(const char* name, SqliteWrapper* shared) {
  auto manager = oyl::MakeUnique<Manager>(shared);
  if (manager == nullptr) ORV_MSGS_ERROR("%s class create error. memory full.", name);
  return manager;
}

}  // namespace

Config::Config(SqliteWrapper* shared) : MailManagerBase(MsgsFunction::kConfig, shared) {
  tracePrint("Config Create");
}

Config::~Config() { tracePrint("Config Destroy"); }

MsgsResult Config::get(GetRecord& /*record*/, oyl::OylString& /*result*/) {
  return MsgsResult::kNotSupported;
}

Cache::Cache(SqliteWrapper* shared) : MailManagerBase(MsgsFunction::kCache, shared) {
  tracePrint("[TRACE]Cache Create");
}

Cache::~Cache() { tracePrint("[TRACE]Cache Destroy"); }

MsgsResult Cache::get(GetRecord& record, oyl::OylString& result) {
  std::string_view folder_id = record.FolderID;
  Rows rows;
  if (folder_id.empty()) {
    Query query;
    query << "SELECT FolderID From Mail Where UID = " << Bound{record.uid};
    if (!record.account.empty()) query << " AND Account = " << Bound{record.account};
    if (query.Run(wrapper(), Escape::kNone, rows) != MsgsResult::kSuccess) {
      ORV_MSGS_ERROR("executeQuery failed");
      return MsgsResult::kError;
    }
    if (rows.count == 1) folder_id = rows.text;
  }
  const std::string_view extension = ExtensionOf(record.part);
  if (extension.empty()) return Unsupported(record, result);
  oyl::OylString path;
  const MsgsResult located = CachedFilePath(record.account, folder_id, record.uid, extension, path);
  return located == MsgsResult::kSuccess ? DeliverFile(record, std::move(path), result) : located;
}

MailBox::MailBox(SqliteWrapper* shared) : MailManagerBase(MsgsFunction::kMailBox, shared) {
  tracePrint("MailBox Create");
}

MailBox::~MailBox() { tracePrint("MailBox Destroy"); }

MsgsResult MailBox::get(GetRecord& record, oyl::OylString& result) {
  Query query;
  query << "SELECT Idx FROM Mail WHERE ";
  if (!record.account.empty()) query << "Account = " << Bound{record.account} << " AND ";
  query << "UID = " << Bound{record.uid} << " AND FolderID = " << Bound{record.FolderID};
  Rows rows;
  const MsgsResult found = query.Run(wrapper(), Escape::kNone, rows);
  if (found != MsgsResult::kSuccess) return found;
  if (rows.count != 1) {
    ORV_MSGS_ERROR("mail not found.");
    return MsgsResult::kNotFound;
  }
  if (!isNumber(rows.text)) {
    ORV_MSGS_ERROR("invalid index no.");
    return MsgsResult::kError;
  }
  record.index = oyl::LeadingNumber(rows.text);
  return MBoxWrapper::get(record, result);
}

VunMail::VunMail(SqliteWrapper* shared) : MailManagerBase(MsgsFunction::kVunMail, shared) {
  tracePrint("[TRACE]VunMail Create");
}

VunMail::~VunMail() { tracePrint("[TRACE]VunMail Destroy"); }

MsgsResult VunMail::get(GetRecord& record, oyl::OylString& result) {
  if (record.part != kPartAll) return Unsupported(record, result);
  oyl::OylString path;
  const MsgsResult located = NetworkFilePath(record.uid, ExtensionOf(record.part), path);
  return located == MsgsResult::kSuccess ? DeliverFile(record, std::move(path), result) : located;
}

oyl::UniquePtr<MailManagerBase> MakeManager(MsgsFunction function, SqliteWrapper* shared) {
  switch (function) {
    case MsgsFunction::kMailBox:
      return Make<MailBox>("MailBox", shared);
    case MsgsFunction::kCache:
      return Make<Cache>("Cache", shared);
    case MsgsFunction::kConfig:
      return Make<Config>("Config", shared);
    case MsgsFunction::kVunMail:
      return Make<VunMail>("VunMail", shared);
    default:
      return nullptr;
  }
}

}  // namespace orv::mail_manager
