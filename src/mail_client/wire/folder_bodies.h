// Selecting, listing and changing the folders of a session's account.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "mail_client/wire/commands.h"

namespace orv::mail_client::wire {

// Which side a listing or a count is about.
enum class ListMode : uint32_t {
  kSync = 0,   // What has to be brought into line.
  kCache = 1,  // What is stored, when the server cannot be asked. Only for kFolderStatus.
  kFetch = 2,  // What the server has.
};

struct SelectFolderRequest {
  static constexpr Command kCommand = Command::kSelectFolder;
  using Answer = PlainAnswer<8>;
  SessionHeader header;
  uint32_t zero;
  FolderText name;
};
static_assert(sizeof(SelectFolderRequest) == 524);

struct CloseFolderRequest {
  static constexpr Command kCommand = Command::kCloseFolder;
  using Answer = PlainAnswer<>;
  SessionHeader header;
  uint32_t zero;
};
static_assert(sizeof(CloseFolderRequest) == 12);

// What the client does about a listed folder. Any other value asks for nothing.
enum class FolderState : uint16_t {
  kUnchanged = 0,
  kNew = 1,   // In the kFetch pass: it has the folder created, with kCreateInCache.
  kGone = 3,  // In the kSync pass: it has the folder deleted, with kDeleteInCache.
};

struct FolderListEntry {
  uint16_t unused_half;
  FolderState state;
  uint32_t unused_word;
  FolderText name;
};
static_assert(sizeof(FolderListEntry) == 520 && offsetof(FolderListEntry, name) == 8);

struct ListFoldersAnswer {
  int32_t status;
  uint16_t failed;
  uint16_t unused_half1;
  uint32_t unused_word;
  uint32_t count;
  int16_t more;  // 1 when another page follows.
  uint16_t unused_half2;
  std::array<FolderListEntry, 7> entries;
};
static_assert(sizeof(ListFoldersAnswer) == 3660 && offsetof(ListFoldersAnswer, count) == 12 &&
              offsetof(ListFoldersAnswer, entries) == 20);

// The same request, sequence included, is sent again for each further page.
struct ListFoldersRequest {
  static constexpr Command kCommand = Command::kListFolders;
  using Answer = ListFoldersAnswer;
  SessionHeader header;
  ListMode mode;
  std::byte unused[516];
};
static_assert(sizeof(ListFoldersRequest) == 528);

// CreateFolderRequest::kind.
inline constexpr uint32_t kCreateInCache = 0;
inline constexpr uint32_t kCreateOnServer = 2;

// While it synchronises folders the client takes an answer of 8 bytes.
struct CreateFolderRequest {
  static constexpr Command kCommand = Command::kCreateFolder;
  using Answer = PlainAnswer<>;
  SessionHeader header;
  uint32_t kind;
  uint32_t zero;
  FolderText name;
};
static_assert(sizeof(CreateFolderRequest) == 528);

struct RenameFolderRequest {
  static constexpr Command kCommand = Command::kRenameFolder;
  using Answer = PlainAnswer<>;
  SessionHeader header;
  uint32_t zero;
  FolderText old_name;
  FolderText new_name;
};
static_assert(sizeof(RenameFolderRequest) == 1036);

// DeleteFolderRequest::kind.
inline constexpr uint32_t kDeleteOnServer = 0;
inline constexpr uint32_t kDeleteInCache = 1;

struct DeleteFolderRequest {
  static constexpr Command kCommand = Command::kDeleteFolder;
  using Answer = PlainAnswer<>;
  SessionHeader header;
  uint32_t kind;
  FolderText name;
};
static_assert(sizeof(DeleteFolderRequest) == 524);

struct FolderStatusAnswer {
  int32_t status;
  uint32_t total;  // Also the number of entries that kListMessages has in the same mode.
  uint32_t unseen;
  uint32_t unused;
};
static_assert(sizeof(FolderStatusAnswer) == 16);

struct FolderStatusRequest {
  static constexpr Command kCommand = Command::kFolderStatus;
  using Answer = FolderStatusAnswer;
  SessionHeader header;
  ListMode mode;
  FolderText name;
};
static_assert(sizeof(FolderStatusRequest) == 524);

}  // namespace orv::mail_client::wire
