/*
 * Keeps the open files in one linked list, so that opens of the same path share a descriptor and a
 * lock. Attach finds a node or creates one and counts a reference; the Detach that brings the
 * count to zero unlinks and deletes it. Both hold SQLite's main mutex throughout, and Admit takes
 * the node's mutex inside it, never the other way round.
 */
#include "sqlite_port/open_file_node.h"

#include <cstring>
#include <utility>

#include "oyl/memory/unique_ptr.h"
#include "sqlite_port/mutex_methods.h"

namespace orv::sqlite_port {
namespace {

constexpr uint32_t kFileMode = platform::kModeReadable | platform::kModeWritable;

// The newest node. Guarded by SQLite's main mutex.
constinit OpenFileNode* open_files = nullptr;

}  // namespace

int OpenFileNode::Attach(const PlatformPath& path, uint32_t flags, OpenFileNode*& node) {
  const MutexGuard guard(MainMutex());
  OpenFileNode* found = open_files;
  while (found != nullptr && std::strcmp(found->path_.data(), path.data()) != 0) {
    found = found->next_;
  }
  if (found == nullptr) {
    if (const int result = Create(path, flags, found); result != SQLITE_OK) return result;
  } else if (!found->Admit(flags)) {
    return SQLITE_CANTOPEN;
  }
  ++found->references_;
  node = found;
  return SQLITE_OK;
}

int OpenFileNode::Detach(OpenFileNode* node) {
  const MutexGuard guard(MainMutex());
  if (--node->references_ > 0) return SQLITE_OK;
  OpenFileNode** link = &open_files;
  while (*link != node) link = &(*link)->next_;
  *link = node->next_;
  // Deletes the node on return, after the result of closing its file is known.
  const oyl::UniquePtr<OpenFileNode> last(node);
  return last->file_.Close() < 0 ? SQLITE_IOERR : SQLITE_OK;
}

int OpenFileNode::Create(const PlatformPath& path, uint32_t flags, OpenFileNode*& node) {
  auto created = oyl::MakeUnique<OpenFileNode>(path, flags);
  if (created == nullptr || created->mutex_ == nullptr) return SQLITE_NOMEM;
  if (created->file_.Open(path.data(), flags, kFileMode) != 0) return SQLITE_CANTOPEN;
  // Linked once the file is open, so a failure above frees the node before anyone can find it.
  created->next_ = open_files;
  node = open_files = created.release();
  return SQLITE_OK;
}

bool OpenFileNode::Admit(uint32_t flags) {
  if ((flags_ & platform::kOpenExclusive) != 0) return false;
  if ((flags & ~flags_ & platform::kOpenWrite) == 0) return true;

  // The handles that are reading keep their descriptor, and their lock, until the new one has both.
  const MutexGuard guard(mutex_);
  const uint32_t writable_flags = flags_ | platform::kOpenReadWrite;
  platform::File writable;
  if (writable.Open(path_.data(), writable_flags, kFileMode) != 0 || !lock_.CarryOver(writable)) {
    return false;
  }
  // The lock refers to this object and not to the descriptor in it, so it goes on with the new
  // one.
  file_ = std::move(writable);
  flags_ = writable_flags;
  return true;
}

}  // namespace orv::sqlite_port
