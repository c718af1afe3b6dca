#pragma once

#include <cstdint>

#include "oyl/memory/chunk.h"

namespace orv::oyl {

// The free chunks of a space, sorted by size so that the best fit is found in a bounded number of
// steps however many there are.
//
// Chunks of one size form a list. Each small size has a bin that holds its list. Each larger power
// of two has a bin that holds a digital search tree: its nodes are the first chunks of their lists,
// and the path to a node spells the leading bits of its size.
//
// The object lies inside the space, so that a bin's root is a link at an offset like any other.
class FreeBins {
 public:
  explicit FreeBins(ChunkMemory memory) : memory_(memory) {}

  // `size` is the chunk's.
  void Insert(ChunkOffset chunk, uint32_t size);
  void Remove(ChunkOffset chunk, uint32_t size);

  // A smallest chunk of at least `size` bytes, which stays in its bin, or kNoChunk.
  ChunkOffset BestFit(uint32_t size) const;

 private:
  // The offset of a word that holds a ChunkOffset.
  using Link = uint32_t;

  static constexpr uint32_t kSmallBinCount = 32;
  static constexpr uint32_t kSmallestLargeSize = kSmallBinCount * kChunkAlignment;
  static constexpr uint32_t kBinCount = kSmallBinCount + 23;

  static uint32_t BinOf(uint32_t size);

  // The link that leads, or would lead, to the list of `size`.
  Link LinkToList(uint32_t size) const;
  // Makes `heir` the node in the place of `node`, which has the same bin.
  void Replace(Link link, ChunkOffset node, ChunkOffset heir, uint32_t size);
  // Takes a leaf from below `node`. Answers kNoChunk when it has no children.
  ChunkOffset DetachLeaf(ChunkOffset node);
  // The link to the smaller child of `node`, or if it has none to the larger.
  Link LinkToFirstChild(ChunkOffset node) const;

  ChunkOffset BestFitInTree(ChunkOffset root, uint32_t size) const;
  // The smallest of `best`, which may be kNoChunk, and the nodes of the tree at `root`.
  ChunkOffset Smallest(ChunkOffset best, ChunkOffset root) const;
  ChunkOffset Smaller(ChunkOffset best, ChunkOffset node) const;

  ChunkMemory memory_;
  uint64_t occupied_ = 0;  // A bit for each bin that has a chunk.
  ChunkOffset roots_[kBinCount] = {};
};

}  // namespace orv::oyl
