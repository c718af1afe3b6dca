#include "service/session/listing.h"

namespace orv::service {

std::vector<std::string> Listing::Before(const std::string& uid, size_t count) const {
  const auto end = uid.empty() ? uids_.end() : uids_.lower_bound(uid);
  auto begin = end;
  for (; count > 0 && begin != uids_.begin(); --count) --begin;
  return {begin, end};
}

std::vector<std::string> Listing::From(const std::string& uid, size_t count) const {
  const auto begin = uids_.lower_bound(uid);
  auto end = begin;
  for (; count > 0 && end != uids_.end(); --count) ++end;
  return {begin, end};
}

}  // namespace orv::service
