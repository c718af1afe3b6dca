/*
 * Checks how the signed-in user, other users' addresses and the host's files turn into the ids and
 * conditions that a query carries. Each test begins signed in, then signs out, rewrites a file or
 * makes a platform call fail, and looks at what comes back. Where a loop raises n, it fails the
 * nth call of a kind until a run gets through without meeting the fault, so each point of failure
 * is visited once.
 */
#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "message_lib/entry_query.h"
#include "message_lib/error.h"
#include "message_lib/identity/communication_id.h"
#include "message_lib/identity/peer_identity.h"
#include "message_lib/identity/user_lookup.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"
#include "support/temp_device.h"

namespace orv::message_lib {
namespace {

using test::Call;
using test::Device;

class Identity : public testing::Test {
 protected:
  Identity() { Device().SignIn(); }
  // The lookup facility outlives a test unless it is stopped. This runs before the members go, and
  // the result is ignored because many tests never start it.
  ~Identity() override { ZqUtilTerm(); }

  test::Faults faults_;
  test::ScopedRuntime runtime_;
};

TEST_F(Identity, BeingSignedOutIsToldApartFromAWantOfMemory) {
  oyl::OylString address;
  for (int n = 1;; ++n) {
    faults_.FailNth({Call::kHeapAlloc}, n);
    const int32_t result = OwnAddressIfSignedIn(address).Get();
    // No fault fired, so the call makes fewer than n allocations and this run has filled in the
    // address.
    if (!faults_.Fired()) break;
    ASSERT_EQ(result, kErrPeerIdentity);
    ASSERT_TRUE(address.empty());
  }
  EXPECT_EQ(address.view(), test::kUserAddress);
  Device().SignOut();
  EXPECT_EQ(OwnAddress(address).Get(), kErrPeerIdentity);
  // Signed out is a success here but an error from OwnAddress(), whereas a want of memory above
  // was an error here too.
  EXPECT_TRUE(OwnAddressIfSignedIn(address).ok());
}

TEST_F(Identity, TheLocalPartEndsAtTheFirstAtSign) {
  for (const auto& [address, expected] :
       {std::pair{"a@b@c", "a"}, {"@b", ""}, {"ab", "untouched"}, {"", "untouched"}}) {
    // An empty name can be a valid find: "@b" succeeds with "", while "ab" fails and leaves this
    // marker in place.
    std::string_view name = "untouched";
    const bool found = LocalPart(address, name).ok();
    EXPECT_EQ(name, expected);
    EXPECT_EQ(found, name != "untouched");
  }
}

TEST_F(Identity, TheLookupFacilityStartsOnceAndAFailedStartLeavesItStopped) {
  EXPECT_EQ(ZqUtilInit(static_cast<LookupMode>(3), nullptr, 0, 0, 0), kErrLookupUnknownMode);
  for (int n = 1;; ++n) {
    faults_.FailNth({Call::kUserLookup}, n);
    const int32_t result = ZqUtilInitWithParam(10240, 0);
    ASSERT_EQ(result, faults_.Fired() ? platform::kErrIo : 0) << n;
    if (result == 0) break;
    // A start that failed halfway must count as no start at all, which also lets the next round
    // try again.
    EXPECT_EQ(ZqUtilTerm(), kErrLookupNotInitialized);
    EXPECT_EQ(ZqUtilCreateRequest(1), kErrLookupNotInitialized);
  }
  // The fault of the successful round has not fired yet and would otherwise hit one of the lookup
  // calls below.
  faults_.Lift();
  EXPECT_EQ(ZqUtilInit(LookupMode::kDefault, nullptr, 0, 0, 0), kErrLookupAlreadyInitialized);
  EXPECT_EQ(ZqUtilCreateContext(nullptr), kErrLookupNoOnlineId);
  EXPECT_EQ(ZqUtilCreateRequest(1), kErrLookupNoContext);

  const platform::OnlineIdRecord user = {{"alice", "example.net"}};
  EXPECT_GT(ZqUtilCreateContext(&user), 0);
  EXPECT_GT(ZqUtilCreateContext(&user), 0) << "The user is registered already.";
  EXPECT_EQ(ZqUtilTerm(), 0);
}

// The facility holds only a few objects, so one that is left behind soon shows.
TEST_F(Identity, ALookupLeavesNothingBehindWhereverItFails) {
  ASSERT_EQ(ZqUtilInitWithParam(10240, 0), 0);
  for (int round = 0; round < 100; ++round) {
    platform::UserId id = {};
    // Rounds 0 to 4 fail calls 1 to 5, then round 5 begins again at call 1.
    faults_.FailNth({Call::kUserLookup}, round % 5 + 1);
    const bool found = UserIdFromAddress("a-name-of-more-than-twenty-bytes@example.org", id).ok();
    ASSERT_NE(found, faults_.Fired()) << round;
    // The local part has 32 characters and is cut to the first 20. After a failure the id is still
    // all zero.
    EXPECT_STREQ(reinterpret_cast<const char*>(id.data()), found ? "a-name-of-more-than-" : "");
  }
}

TEST_F(Identity, TheQueryCarriesTheHostsCommunicationIdElseTheRegisteredOne) {
  const auto id_in_query = [] {
    return std::string(DefaultParamTable({}, FindCommunicationId(), "").conditions[0].value.view());
  };
  EXPECT_EQ(id_in_query(), test::kCommunicationId);
  const std::pair<const char*, const char*> kFiles[] = {
      {"communication_id=GAME12345_07", "GAME12345_07"},
      {"communication_id=far too long to be one", "_00"},
      {"title=Race", test::kCommunicationId},
  };
  for (const auto& [contents, expected] : kFiles) {
    // An id that does not fit gives "_00", but a file with no id at all falls back to the
    // registered one.
    Device().Write("app0/orv_sys/param.sfo", contents);
    EXPECT_EQ(id_in_query(), expected);
  }
  Device().SignOut();
  // The last file, which has no id, is still in place, and signed out there is no registered id to
  // fall back on.
  EXPECT_EQ(id_in_query(), "_00");
}

TEST_F(Identity, ExpiryNeedsNoNetworkClockButIsLeftOutWithoutADateText) {
  faults_.FailFrom({Call::kNetworkClock}, 1);
  EXPECT_EQ(WithExpiryConditions({}, 0).conditionCount, 2);
  faults_.FailFrom({Call::kFormatTime}, 1);
  // Without a date text both conditions are dropped together, not just one of them.
  EXPECT_EQ(WithExpiryConditions({}, 0).conditionCount, 0);
}

}  // namespace
}  // namespace orv::message_lib
