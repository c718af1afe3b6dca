#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orv::service {

// The UIDs of a folder at one moment, which a client walks a page at a time. Shorter UIDs come
// first, so that numbers are in the order of their values. A page costs the same at any position.
class Listing {
 public:
  Listing() = default;
  explicit Listing(const std::vector<std::string>& uids) : uids_(uids.begin(), uids.end()) {}

  // The last `count` UIDs before `uid`, or of all when that is empty, in ascending order.
  std::vector<std::string> Before(const std::string& uid, size_t count) const;
  // The first `count` UIDs from `uid` on.
  std::vector<std::string> From(const std::string& uid, size_t count) const;

 private:
  struct Order {
    bool operator()(std::string_view a, std::string_view b) const {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    }
  };

  std::set<std::string, Order> uids_;
};

}  // namespace orv::service
