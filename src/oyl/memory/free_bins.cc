#include "oyl/memory/free_bins.h"

#include <bit>

namespace orv::oyl {
namespace {

// The bit of `size` that decides between the children of a tree's root.
uint32_t FirstBranchBit(uint32_t size) { return std::bit_floor(size) >> 1; }

ChunkWord ChildFor(uint32_t size, uint32_t bit) {
  return (size & bit) != 0 ? kLargerChild : kSmallerChild;
}

}  // namespace

uint32_t FreeBins::BinOf(uint32_t size) {
  if (size < kSmallestLargeSize) return size / kChunkAlignment;
  return kSmallBinCount + std::countl_zero(kSmallestLargeSize) - std::countl_zero(size);
}

void FreeBins::Insert(ChunkOffset chunk, uint32_t size) {
  const Link link = LinkToList(size);
  const ChunkOffset first = memory_.Load(link);
  memory_.Store(chunk + kPreviousFree, first);
  if (first != kNoChunk) {
    const ChunkOffset second = memory_.Load(first + kNextFree);
    memory_.Store(chunk + kNextFree, second);
    memory_.Store(first + kNextFree, chunk);
    if (second != kNoChunk) memory_.Store(second + kPreviousFree, chunk);
    return;
  }
  memory_.Store(chunk + kNextFree, kNoChunk);
  if (size >= kSmallestLargeSize) {
    memory_.Store(chunk + kSmallerChild, kNoChunk);
    memory_.Store(chunk + kLargerChild, kNoChunk);
  }
  memory_.Store(link, chunk);
  occupied_ |= uint64_t{1} << BinOf(size);
}

void FreeBins::Remove(ChunkOffset chunk, uint32_t size) {
  const ChunkOffset previous = memory_.Load(chunk + kPreviousFree);
  const ChunkOffset next = memory_.Load(chunk + kNextFree);
  if (next != kNoChunk) memory_.Store(next + kPreviousFree, previous);
  if (previous != kNoChunk) {
    memory_.Store(previous + kNextFree, next);
    return;
  }
  const Link link = LinkToList(size);
  const bool needs_leaf = next == kNoChunk && size >= kSmallestLargeSize;
  Replace(link, chunk, needs_leaf ? DetachLeaf(chunk) : next, size);
  const uint32_t bin = BinOf(size);
  if (roots_[bin] == kNoChunk) occupied_ &= ~(uint64_t{1} << bin);
}

ChunkOffset FreeBins::BestFit(uint32_t size) const {
  uint32_t bin = BinOf(size);
  if (size >= kSmallestLargeSize) {
    if (const ChunkOffset fit = BestFitInTree(roots_[bin], size)) return fit;
    ++bin;
  }
  const uint64_t candidates = occupied_ >> bin;
  if (candidates == 0) return kNoChunk;
  bin += std::countr_zero(candidates);
  return bin < kSmallBinCount ? roots_[bin] : Smallest(kNoChunk, roots_[bin]);
}

FreeBins::Link FreeBins::LinkToList(uint32_t size) const {
  Link link =
      static_cast<Link>(reinterpret_cast<const std::byte*>(&roots_[BinOf(size)]) - memory_.At(0));
  if (size < kSmallestLargeSize) return link;
  for (uint32_t bit = FirstBranchBit(size);; bit >>= 1) {
    const ChunkOffset node = memory_.Load(link);
    if (node == kNoChunk || memory_.SizeOf(node) == size) return link;
    link = node + ChildFor(size, bit);
  }
}

void FreeBins::Replace(Link link, ChunkOffset node, ChunkOffset heir, uint32_t size) {
  memory_.Store(link, heir);
  if (heir == kNoChunk || size < kSmallestLargeSize) return;
  memory_.Store(heir + kSmallerChild, memory_.Load(node + kSmallerChild));
  memory_.Store(heir + kLargerChild, memory_.Load(node + kLargerChild));
}

ChunkOffset FreeBins::DetachLeaf(ChunkOffset node) {
  Link link = LinkToFirstChild(node);
  ChunkOffset leaf = memory_.Load(link);
  if (leaf == kNoChunk) return kNoChunk;
  while (true) {
    const Link deeper = LinkToFirstChild(leaf);
    const ChunkOffset child = memory_.Load(deeper);
    if (child == kNoChunk) break;
    link = deeper;
    leaf = child;
  }
  memory_.Store(link, kNoChunk);
  return leaf;
}

FreeBins::Link FreeBins::LinkToFirstChild(ChunkOffset node) const {
  return node + (memory_.Load(node + kSmallerChild) != kNoChunk ? kSmallerChild : kLargerChild);
}

// The best fit is a node on the path of `size`, or the smallest of the last subtree of larger sizes
// that the path passes by.
ChunkOffset FreeBins::BestFitInTree(ChunkOffset root, uint32_t size) const {
  ChunkOffset best = kNoChunk;
  ChunkOffset passed_by = kNoChunk;
  uint32_t bit = FirstBranchBit(size);
  for (ChunkOffset node = root; node != kNoChunk; bit >>= 1) {
    if (memory_.SizeOf(node) == size) return node;
    if (memory_.SizeOf(node) > size) best = Smaller(best, node);
    const ChunkOffset larger = memory_.Load(node + kLargerChild);
    node = memory_.Load(node + ChildFor(size, bit));
    if (larger != kNoChunk && larger != node) passed_by = larger;
  }
  return Smallest(best, passed_by);
}

ChunkOffset FreeBins::Smallest(ChunkOffset best, ChunkOffset root) const {
  for (ChunkOffset node = root; node != kNoChunk; node = memory_.Load(LinkToFirstChild(node))) {
    best = Smaller(best, node);
  }
  return best;
}

ChunkOffset FreeBins::Smaller(ChunkOffset best, ChunkOffset node) const {
  return best == kNoChunk || memory_.SizeOf(node) < memory_.SizeOf(best) ? node : best;
}

}  // namespace orv::oyl
