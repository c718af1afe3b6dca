// The managers of the four kinds of database, which differ in where they keep their messages. Each
// takes the connection to share, or null to open one of its own.
#pragma once

#include "mail_manager/managers/mail_manager_base.h"
#include "oyl/memory/unique_ptr.h"

namespace orv::mail_manager {

// Keeps no messages.
class Config final : public MailManagerBase {
 public:
  explicit Config(SqliteWrapper* shared);
  ~Config() override;

  MsgsResult get(GetRecord& record, oyl::OylString& result) override;
};

// Keeps a file for the whole message, its header and its body, in the folder of its account.
class Cache final : public MailManagerBase {
 public:
  explicit Cache(SqliteWrapper* shared);
  ~Cache() override;

  // Looks the folder up when the record has none; kError if that query fails.
  MsgsResult get(GetRecord& record, oyl::OylString& result) override;
};

// Keeps the messages in a mailbox, by index.
class MailBox final : public MailManagerBase {
 public:
  explicit MailBox(SqliteWrapper* shared);
  ~MailBox() override;

  // Finds the message's index, or answers kError if that is no number. It delivers no data.
  MsgsResult get(GetRecord& record, oyl::OylString& result) override;
};

// Keeps a file for each whole message on the application-data mount.
class VunMail final : public MailManagerBase {
 public:
  explicit VunMail(SqliteWrapper* shared);
  ~VunMail() override;

  MsgsResult get(GetRecord& record, oyl::OylString& result) override;
};

// Null for an unknown kind, and when there is no memory.
oyl::UniquePtr<MailManagerBase> MakeManager(MsgsFunction function, SqliteWrapper* shared);

}  // namespace orv::mail_manager
