#include "platform/user_lookup.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/handle_table.h"
#include "platform/seam.h"

namespace orv::platform {
namespace {

// One value under each id.
template <typename T>
class Table {
 public:
  int32_t Add(const T& value) {
    const int32_t id = values_.Add();
    if (id > 0) *values_.Find(id) = value;
    return id;
  }

  // Null for an unknown id.
  const T* Find(int32_t id) { return values_.Find(id); }
  bool Contains(const T& value) {
    return values_.FindId([&](const T& other) { return other == value; }) > 0;
  }

  int32_t Remove(int32_t id) {
    if (Find(id) == nullptr) return kErrUnknownId;
    values_.Remove(id);
    return 0;
  }
  void Clear() {
    while (Remove(values_.FindId([](const T&) { return true; })) == 0) {
    }
  }

 private:
  static constexpr size_t kCapacity = 8;

  HandleTable<T, kCapacity> values_;
};

struct Facility {
  bool Has(LookupStep step) const { return steps_started >= static_cast<int>(step); }

  std::mutex mutex;
  std::atomic<int32_t> state = 0;
  bool has_memory = false;
  int steps_started = 0;
  Table<std::array<char, sizeof(Profile::online_id)>> users;
  Table<int32_t> contexts;  // The registration of each.
  Table<int32_t> requests;  // The context of each.
};

constinit Facility facility;

// Answers `work()`, run under the lock, unless a test makes the call fail.
template <typename Work>
int32_t Fallible(Work work) {
  if (const int32_t error = InjectedError(Call::kUserLookup)) return error;
  const std::lock_guard lock(facility.mutex);
  return work();
}

int32_t SetUp(bool arguments_valid) {
  return Fallible([&] {
    if (!arguments_valid) return kErrInvalidArgument;
    facility.has_memory = true;
    return 0;
  });
}

}  // namespace

int32_t LookupState() { return facility.state; }

void SetLookupState(int32_t state) { facility.state = state; }

int32_t SetUpLookupWithDefaults() { return SetUp(true); }

int32_t SetUpLookupInArea(void* area, uint32_t size) { return SetUp(area != nullptr && size > 0); }

int32_t SetUpLookupWithWorkSize(uint32_t size, uint32_t /*parameter*/) { return SetUp(size > 0); }

void ReleaseLookupMemory() {
  const std::lock_guard lock(facility.mutex);
  facility.has_memory = false;
}

int32_t StartLookupStep(LookupStep step) {
  return Fallible([&] {
    if (!facility.has_memory || facility.steps_started + 1 != static_cast<int>(step)) {
      return kErrInvalidArgument;
    }
    ++facility.steps_started;
    return 0;
  });
}

void StopLookupStep(LookupStep step) {
  const std::lock_guard lock(facility.mutex);
  facility.steps_started = std::min(facility.steps_started, static_cast<int>(step) - 1);
  if (!facility.Has(LookupStep::kUsers)) facility.users.Clear();
  if (!facility.Has(LookupStep::kContexts)) facility.contexts.Clear();
  facility.requests.Clear();
}

int32_t RegisterLookupUser(const OnlineIdRecord& user) {
  return Fallible([&] {
    if (!facility.Has(LookupStep::kUsers)) return kErrNotSupported;
    const auto name = std::to_array(user.profile.online_id);
    return facility.users.Contains(name) ? kErrLookupAlreadyRegistered : facility.users.Add(name);
  });
}

int32_t ReleaseLookupUser(int32_t registration) {
  const std::lock_guard lock(facility.mutex);
  return registration == 0 ? 0 : facility.users.Remove(registration);
}

int32_t CreateLookupContext(int32_t registration) {
  return Fallible([&] {
    if (!facility.Has(LookupStep::kContexts)) return kErrNotSupported;
    if (registration != 0 && facility.users.Find(registration) == nullptr) return kErrUnknownId;
    return facility.contexts.Add(registration);
  });
}

int32_t GetLookupContextRecord(int32_t context, LookupContextRecord& record) {
  const std::lock_guard lock(facility.mutex);
  const int32_t* registration = facility.contexts.Find(context);
  if (registration == nullptr) return kErrUnknownId;
  record = {context, *registration};
  return 0;
}

int32_t DeleteLookupContext(int32_t context) {
  const std::lock_guard lock(facility.mutex);
  return facility.contexts.Remove(context);
}

int32_t CreateLookupRequest(const LookupContextRecord& record) {
  return Fallible([&] {
    if (!facility.Has(LookupStep::kRequests)) return kErrNotSupported;
    if (facility.contexts.Find(record.context) == nullptr) return kErrUnknownId;
    return facility.requests.Add(record.context);
  });
}

int32_t DeleteLookupRequest(int32_t request) {
  const std::lock_guard lock(facility.mutex);
  return facility.requests.Remove(request);
}

int32_t LookUpUserId(int32_t request, const OnlineIdField& name, UserId& id) {
  return Fallible([&] {
    if (facility.requests.Find(request) == nullptr) return kErrUnknownId;
    const auto end =
        std::find_if(name.begin(), name.end(), [](char c) { return c == '@' || c == '\0'; });
    if (end == name.begin()) return kErrNotFound;
    id = {};
    std::copy(name.begin(), end, id.begin());
    return 0;
  });
}

}  // namespace orv::platform
