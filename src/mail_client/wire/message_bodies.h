// Listing, fetching, flagging and storing the messages of the selected folder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "mail_client/wire/commands.h"
#include "mail_client/wire/folder_bodies.h"
#include "mail_client/wire/message_flags.h"

namespace orv::mail_client::wire {

// Precedes a listing that starts afresh, except on a POP account.
using RefreshRequest = HeaderRequest<Command::kRefresh>;
// Follows the messages that were fetched or stored; the store then has them.
using CommitRequest = HeaderRequest<Command::kCommit>;

// Bits of MessageListEntry::marks, with what they make the client do.
inline constexpr uint8_t kMarkNew = 0x01;           // Fetch: fetches it, or its header.
inline constexpr uint8_t kMarkFlagsChanged = 0x02;  // Sync: compares its flags.
inline constexpr uint8_t kMarkGone = 0x04;          // Sync: flags it deleted, with kCache.
inline constexpr uint8_t kMarkLocalOnly = 0x08;     // Sync: has its body stored under a new UID.
inline constexpr uint8_t kMarkDeleted = 0x10;       // Sync: flags it deleted, with kEverywhere.
inline constexpr uint8_t kMarkHeaderOnly = 0x20;    // Fetch: fetches it. Sync: compares its flags.

struct MessageListEntry {
  uint8_t marks;
  oyl::FixedText<71> uid;
};
static_assert(sizeof(MessageListEntry) == 72);

inline constexpr int32_t kMessagesPerPage = 53;

// An empty page ends the listing.
struct ListMessagesAnswer {
  int32_t status;
  uint32_t unused1;
  uint32_t count;
  uint32_t unused2;
  std::array<MessageListEntry, kMessagesPerPage> entries;
};
static_assert(sizeof(ListMessagesAnswer) == 3832 && offsetof(ListMessagesAnswer, count) == 8 &&
              offsetof(ListMessagesAnswer, entries) == 16);

// kListMessages has two forms, told apart by their size. In both, `count` is minus the size of the
// page in a batch of a fetch or a sync, and positive in a fetch from a UID of the caller's choice.

// The form for a client that has no UID to go on from.
struct ListMessagesRequest {
  static constexpr Command kCommand = Command::kListMessages;
  using Answer = ListMessagesAnswer;
  SessionHeader header;
  ListMode mode;
  int32_t count;
  uint32_t remaining;  // FolderStatusAnswer::total, less the entries that were listed since.
};
static_assert(sizeof(ListMessagesRequest) == 20);

// In a batch, `uid` is that of the previous page's first entry; in a sync, of its first entry that
// was not marked gone or deleted.
struct ListMessagesFromRequest {
  static constexpr Command kCommand = Command::kListMessages;
  using Answer = ListMessagesAnswer;
  SessionHeader header;
  ListMode mode;
  int32_t count;
  UidText uid;
};
static_assert(sizeof(ListMessagesFromRequest) == 88);

struct FetchMessageAnswer {
  int32_t status;
  uint32_t is_file;  // Not 0: the text is the path, in kSharedFolder, of a file with the message.
  uint32_t unused;
  uint32_t length;  // Of this piece.
  uint32_t more;    // 1 when another piece follows.
  oyl::FixedText<3820> text;
};
static_assert(sizeof(FetchMessageAnswer) == kMaxBodySize &&
              offsetof(FetchMessageAnswer, text) == 20);

// The most bytes of a message that the client takes in pieces. It deletes a file that it is given.
inline constexpr size_t kMaxMessageInPieces = 32767;

// The same request, sequence included, is sent again for each further piece. A fetch sends it once
// and ignores the answer's body.
struct FetchMessageRequest {
  static constexpr Command kCommand = Command::kFetchMessage;
  using Answer = FetchMessageAnswer;
  SessionHeader header;
  uint32_t zero;
  uint32_t as_file;  // 1 in a sync, which hands the answer's text to kStoreMessage as a path.
  UidText uid;
};
static_assert(sizeof(FetchMessageRequest) == 88);

struct FetchHeaderRequest {
  static constexpr Command kCommand = Command::kFetchHeader;
  using Answer = PlainAnswer<>;
  SessionHeader header;
  UidText uid;
};
static_assert(sizeof(FetchHeaderRequest) == 80);

enum class StateKind : uint32_t {
  kCache = 1,   // The stored flags; the mask has those that the server has yet to learn.
  kServer = 3,  // The server's flags.
};

// MessageStateAnswer::state holds flag bits in its low byte, and above them a mask of flag bits.
inline constexpr int kStateMaskShift = 8;

struct MessageStateAnswer {
  int32_t status;
  int32_t state;  // Never negative.
};
static_assert(sizeof(MessageStateAnswer) == 8);

struct GetMessageStateRequest {
  static constexpr Command kCommand = Command::kGetMessageState;
  using Answer = MessageStateAnswer;
  SessionHeader header;
  StateKind kind;
  UidText uid;
};
static_assert(sizeof(GetMessageStateRequest) == 84);

enum class FlagScope : uint32_t { kEverywhere = 0, kCache = 1 };

// Sets or clears flag bits of one message.
struct SetFlagsRequest {
  static constexpr Command kCommand = Command::kSetFlags;
  using Answer = PlainAnswer<>;
  SessionHeader header;
  FlagScope scope;
  uint32_t flags;
  uint32_t clear;
  UidText uid;
};
static_assert(sizeof(SetFlagsRequest) == 92 && offsetof(SetFlagsRequest, uid) == 20);

// Removes the messages that are flagged deleted.
struct ExpungeRequest {
  static constexpr Command kCommand = Command::kExpunge;
  using Answer = PlainAnswer<>;
  SessionHeader header;
  uint32_t zero;
};
static_assert(sizeof(ExpungeRequest) == 12);

struct StoreMessageAnswer {
  int32_t status;
  std::byte unused[5];
  oyl::FixedText<71> uid;  // The one that the message got.
};
static_assert(sizeof(StoreMessageAnswer) == 80 && offsetof(StoreMessageAnswer, uid) == 9);

// One piece of a message for the selected folder, or the path of a file that holds it.
struct StoreMessageRequest {
  static constexpr Command kCommand = Command::kStoreMessage;
  using Answer = StoreMessageAnswer;
  SessionHeader header;
  uint32_t zero;
  uint32_t more;  // 1 when another piece follows.
  uint32_t is_file;
  UidText uid;  // In a sync, the one that the message had; else empty.
  uint32_t total;
  uint32_t length;  // Of this piece.
  oyl::FixedText<3740> text;
};
static_assert(sizeof(StoreMessageRequest) == kMaxBodySize &&
              offsetof(StoreMessageRequest, total) == 92 &&
              offsetof(StoreMessageRequest, text) == 100);

struct CopyMessageRequest {
  static constexpr Command kCommand = Command::kCopyMessage;
  using Answer = PlainAnswer<8>;
  SessionHeader header;
  uint32_t zero;
  UidText uid;
  FolderText folder;
};
static_assert(sizeof(CopyMessageRequest) == 596 && offsetof(CopyMessageRequest, folder) == 84);

struct MoveMessageRequest {
  static constexpr Command kCommand = Command::kMoveMessage;
  using Answer = PlainAnswer<>;
  SessionHeader header;
  UidText uid;
  FolderText folder;
};
static_assert(sizeof(MoveMessageRequest) == 592 && offsetof(MoveMessageRequest, folder) == 80);

}  // namespace orv::mail_client::wire
