// Fetching, synchronising and the commands about one message.
#include <limits>

#include "executor_fixture.h"

namespace orv::mail_client {
namespace {

using enum CallId;

// Queues the service's answers and reads back its requests. Answers for one command are used in
// the order they were queued, so a test must queue them in the order in which the client asks.
class SyncTest : public ExecutorTest {
 protected:
  using Entries = std::vector<std::pair<char, std::string>>;

  // 16 bytes of header and 53 entries of 72 bytes make 3832. An entry is one byte of flags
  // followed directly by the UID, which leaves 70 characters and a terminator.
  static Body Page(const Entries& entries) {
    Body page = Body(3832).Word(8, entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      page.Text(16 + 72 * i, entries[i].first + entries[i].second);
    }
    return page;
  }

  void AnswerTotal(uint32_t total) { service_.Answer(25, Body(16).Word(4, total)); }
  // The total equals the entries of the page, so one batch finishes the listing.
  void AnswerListing(const Entries& entries) {
    AnswerTotal(entries.size());
    service_.Answer(6, Page(entries));
  }
  void AnswerState(uint32_t word) { service_.Answer(12, Body(8).Word(4, word)); }

  // Of the `n`th command 13: "<uid> <scope> <+ or -><flags>".
  std::string FlagChange(size_t n) const {
    const Body& body = service_.Sent(13, n);
    char flags[8];
    std::snprintf(flags, sizeof(flags), "%c%02X", body.WordAt(16) == 1 ? '-' : '+',
                  body.WordAt(12));
    return body.TextAt(20) + " " + std::to_string(body.WordAt(8)) + " " + flags;
  }
};

// Of the flags, 0x01 and 0x20 get a message fetched here and 0x02 alone does not. The skipped one
// still counts: 10 in total less 3 listed leaves 7. Command 6 carries the count as -3 and, on a
// fresh start, the total in word 16.
TEST_F(SyncTest, FetchesTheMarkedMessagesAndGoesOnLater) {
  OpenNetworkInbox();
  AnswerTotal(10);
  service_.Answer(6, Page({{0x02, "a"}, {0x01, "b"}, {0x20, "c"}}));
  EXPECT_EQ(Post(kFetchNewMessages, kSession, 3, 0), 0);
  EXPECT_EQ(ItemTexts(), (Texts{"b", "c"}));
  EXPECT_EQ(final_->RemainingCount(), 7);
  EXPECT_EQ(final_->dataLength, 4);
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 4, 25, 6, 7, 7, 255}));
  EXPECT_EQ(service_.Sent(25).bytes(),
            Body(524).Word(0, 6).Word(4, kSession).Word(8, 2).Text(12, "INBOX").bytes());
  EXPECT_EQ(service_.Sent(6).bytes(),
            Body(20).Word(0, 7).Word(4, kSession).Word(8, 2).Word(12, -3).Word(16, 10).bytes());
  EXPECT_EQ(service_.Sent(7).bytes(), Body(88).Word(0, 8).Word(4, kSession).Text(16, "b").bytes());

  service_.Answer(6, Page({{0, "d"}}));
  // Any nonzero last argument continues the listing, even 0x100, whose low byte is zero. Only
  // command 6 is sent, starting from "a", the first entry of the page before.
  EXPECT_EQ(Post(kFetchNewMessages, kSession, 1, 0x100), 0);
  EXPECT_EQ(final_->RemainingCount(), 6);
  ASSERT_EQ(service_.TakeCommands(), Commands{6});
  EXPECT_EQ(service_.Sent(6).bytes(),
            Body(88).Word(0, 11).Word(4, kSession).Word(8, 2).Word(12, -1).Text(16, "a").bytes());

  EXPECT_EQ(Post(kFetchNewMessages, kSession, 1, 1), 0);
  EXPECT_EQ(final_->RemainingCount(), 0) << "an empty page ends the listing";
  EXPECT_EQ(Post(kFetchNewMessages, kSession, 1, 0), 0);
  EXPECT_EQ(service_.TakeCommands(), (Commands{6, 2, 4, 25})) << "nothing to list";
}

// A request for 120 is split into 53, 53 and 14, each batch with its own command 6 and, after its
// fetches, 255. Item numbers count through all batches: the first entries are 1, 54 and 107. With
// a total of 106 the work ends after two batches, although 120 were asked for.
TEST_F(SyncTest, WorksInBatchesOf53UntilNothingRemains) {
  OpenNetworkInbox();
  Entries full(53, {0, "x"});
  full[0] = {0x01, "first"};
  for (const uint32_t total : {500, 106}) {
    AnswerTotal(total);
    service_.Answer(6, Page(full));
    service_.Answer(6, Page(full));
    if (total == 500) service_.Answer(6, Page({full.begin(), full.begin() + 14}));
    EXPECT_EQ(Post(kFetchNewMessages, kSession, 120, 0), 0);
    const Commands commands = service_.TakeCommands();
    if (total == 500) {
      EXPECT_EQ(ItemNumbers(), (Numbers{1, 54, 107}));
      EXPECT_EQ(final_->RemainingCount(), 380);
      EXPECT_EQ(service_.Sent(6, 1).WordAt(12), -53);
      EXPECT_EQ(service_.Sent(6, 2).WordAt(12), -14);
    } else {
      EXPECT_EQ(commands, (Commands{2, 4, 25, 6, 7, 255, 6, 7, 255}));
      EXPECT_EQ(service_.Sent(6).bytes().size(), 20) << "a fresh start forgets the last UID";
    }
  }
}

// The count goes out as a positive 2 here, and the given UID is the starting point. The last
// argument 1 asks for headers, fetched by command 11 in place of 7.
TEST_F(SyncTest, FetchesHeadersFromAUid) {
  OpenMailInbox(kImap);
  AnswerListing({{0x20, "a"}, {0x01, "b"}});
  EXPECT_EQ(Post(kFetchMessagesFromUid, kSession, 2, "a", 1), 0);
  EXPECT_EQ(ItemTexts(), Texts{"b"});
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 4, 25, 6, 11, 255}));
  EXPECT_EQ(service_.Sent(6).WordAt(12), 2);
  EXPECT_EQ(service_.Sent(6).TextAt(16), "a");
  EXPECT_EQ(service_.Sent(11).bytes(), Body(80).Word(0, 8).Word(4, kSession).Text(8, "b").bytes());
}

TEST_F(SyncTest, RefusesBadArgumentsAndBadPages) {
  OpenNetworkInbox();
  EXPECT_EQ(Post(kFetchNewMessages, 1, 1, 0), -3);
  EXPECT_EQ(Post(kFetchNewMessages, kSession, 0, 0), -8);
  EXPECT_EQ(Post(kFetchNewMessages, kSession, -54, 0), -8);
  EXPECT_EQ(Post(kSyncMessages, kSession, -1, 0), -8);
  EXPECT_EQ(Post(kFetchMessagesFromUid, kSession, 54, nullptr, 0), -8);
  // The smallest int32_t has no positive counterpart, so a range check that negated it would
  // overflow.
  EXPECT_EQ(Post(kFetchMessagesFromUid, kSession, std::numeric_limits<int32_t>::min(), nullptr, 0),
            -8);
  EXPECT_EQ(Post(kFetchMessagesFromUid, kSession, 1, std::string(72, 'u'), 0), -6);
  EXPECT_EQ(service_.TakeCommands(), Commands());

  // In order: 54 entries where 53 fit, two entries in a body with room for one (16 + 72 = 88), a
  // body that ends before the count, and a UID of 71 characters that leaves no terminator. Each is
  // refused before a message is fetched.
  for (const Body& page :
       {Page({}).Word(8, 54), Body(88).Word(8, 2), Body(8), Page({{1, std::string(71, 'u')}})}) {
    service_.Answer(6, page);
    EXPECT_EQ(Post(kFetchNewMessages, kSession, 5, 1), -1);
    EXPECT_EQ(service_.TakeCommands(), Commands{6});
  }

  // The failure at "b" ends the batch: "c" is not tried and 255 is not sent, but "a" has already
  // been reported. Three entries against a count of zero must leave `remaining` at 0 and not
  // below.
  service_.Answer(6, Page({{1, "a"}, {1, "b"}, {1, "c"}}));
  service_.Answer(7, Body());
  service_.Fail(7, kServiceBusy);
  EXPECT_EQ(Post(kFetchNewMessages, kSession, 5, 1), -13);
  EXPECT_EQ(ItemTexts(), Texts{"a"});
  EXPECT_EQ(final_->dataLength, 0);
  EXPECT_EQ(service_.TakeCommands(), (Commands{6, 7, 7}));
  EXPECT_EQ(client_->session.remaining, 0) << "more entries than were counted";
}

// 0x0C and 0x04 lead to flag 08 in scope 1, 0x10 to the same flag in scope 0. Command 14 follows
// once for a batch that flagged something and is left out for an empty one.
TEST_F(SyncTest, DeletesAndExpunges) {
  OpenNetworkInbox();
  AnswerTotal(9);
  service_.Answer(6, Page({{0x0C, "gone"}, {0x10, "deleted"}, {0x01, "kept"}}));
  service_.Answer(6, Page({{0x04, "also gone"}}));
  EXPECT_EQ(Post(kSyncMessages, kSession, 3, 0), 0);
  EXPECT_EQ(ItemTexts(), (Texts{"gone", "deleted"}));
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 4, 25, 6, 13, 13, 14}));
  EXPECT_EQ(service_.Sent(25).WordAt(8), 0);
  EXPECT_EQ(service_.Sent(6).WordAt(8), 0);
  EXPECT_EQ(FlagChange(0), "gone 1 +08");
  EXPECT_EQ(FlagChange(1), "deleted 0 +08");

  EXPECT_EQ(Post(kSyncMessages, kSession, 1, 1), 0);
  EXPECT_EQ(Post(kSyncMessages, kSession, 1, 1), 0);
  ASSERT_EQ(service_.TakeCommands(), (Commands{6, 13, 14, 6}));
  // The place to go on from must be a message that still exists. "kept" was the first survivor of
  // the first page, and it stays the mark because the next page held only a deleted message.
  EXPECT_EQ(service_.Sent(6, 1).TextAt(16), "kept");
}

// The high byte of a state marks the changed flags, the low byte holds their values. 0xFE07 sets
// FE & 07 = 06 and clears FE & ~07 = F8. For "mixed", 02 is sent in scope 0 first, then 0x12 is
// compared with 0x24: scope 1 gets +24 and -10, and the 02 just sent is left out. "same" differs
// only in 01, which is not carried over.
TEST_F(SyncTest, ReconcilesFlagsInBothDirections) {
  OpenNetworkInbox();
  AnswerListing({{0x02, "ours"}, {0x20, "mixed"}, {0x02, "same"}});
  for (const uint32_t state : {0xFE07, 0x0212, 0x24, 0x0006, 0x07}) AnswerState(state);
  EXPECT_EQ(Post(kSyncMessages, kSession, 3, 0), 0);
  EXPECT_EQ(ItemTexts(), (Texts{"ours", "mixed"}));
  ASSERT_EQ(service_.TakeCommands(),
            (Commands{2, 4, 25, 6, 12, 13, 13, 12, 13, 12, 13, 13, 12, 12}));
  EXPECT_EQ(service_.Sent(12).bytes(),
            Body(84).Word(0, 8).Word(4, kSession).Word(8, 1).Text(12, "ours").bytes());
  EXPECT_EQ(service_.Sent(12, 2).WordAt(8), 3);
  const Texts changes = {"ours 0 +06", "ours 0 -F8", "mixed 0 +02", "mixed 1 +24", "mixed 1 -10"};
  for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(FlagChange(i), changes[i]);
}

// The message is read by command 7 and stored by 20, whose answer gives the new UID from byte 9.
// Flags are then set under that UID: 0x0602 means 06 & 02 = 02 set and 06 & ~02 = 04 cleared. The
// caller is told "new" as well.
TEST_F(SyncTest, StoresALocalMessageUnderANewUid) {
  OpenNetworkInbox();
  AnswerListing({{0x0A, "old"}});
  AnswerFile("ur0:path");
  AnswerState(0x0602);
  service_.Answer(20, Body(80).Text(9, "new"));
  EXPECT_EQ(Post(kSyncMessages, kSession, 1, 0), 0);
  EXPECT_EQ(ItemTexts(), Texts{"new"});
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 4, 25, 6, 7, 12, 20, 13, 13}));
  EXPECT_EQ(service_.Sent(7).WordAt(12), 1);
  Body stored = Body(3840).Word(0, 10).Word(4, kSession).Word(16, 1).Text(20, "old");
  EXPECT_EQ(service_.Sent(20).bytes(),
            stored.Word(92, 8).Word(96, 8).Text(100, "ur0:path").bytes());
  EXPECT_EQ(FlagChange(0), "new 0 +02");
  EXPECT_EQ(FlagChange(1), "new 0 -04");

  AnswerListing({{0x08, "old"}});
  // The text starts at byte 100 of 3840, so 3740 characters fill the rest and leave no terminator.
  AnswerFile(std::string(3740, 'p'));
  EXPECT_EQ(Post(kSyncMessages, kSession, 1, 0), -1) << "the text outgrows command 20";
}

// Before the listing the client closes and logs in again (27, 1, 5), and it does so once more
// after marking "c", where other accounts send 14. The service's handle changes from 78 to 79,
// while the caller goes on using kSession. Entries flagged 0x08 or 0x02 cause no command here.
TEST_F(SyncTest, APopSessionIsReopenedUnderTheSameHandle) {
  OpenMailInbox(kPop);
  service_.Answer(1, Body(264).Word(4, 78));
  service_.Answer(1, Body(264).Word(4, 79));
  AnswerListing({{0x08, "a"}, {0x02, "b"}, {0x10, "c"}});
  EXPECT_EQ(Post(kSyncMessages, kSession, 3, 0), 0);
  EXPECT_EQ(ItemTexts(), Texts{"c"});
  ASSERT_EQ(service_.TakeCommands(), (Commands{27, 1, 5, 25, 6, 13, 27, 1, 5}));
  EXPECT_EQ(service_.Sent(1).TextAt(532), "bob");
  EXPECT_EQ(service_.Sent(5).TextAt(12), "INBOX");
  EXPECT_EQ(service_.Sent(13).WordAt(4), 78);
  EXPECT_EQ(service_.Sent(5, 1).WordAt(4), 79);

  service_.Answer(1, Body(264).Word(4, 80), 1);  // "Cache only" is a success.
  AnswerListing({{0x01, "d"}});
  EXPECT_EQ(Post(kFetchMessagesFromUid, kSession, 1, nullptr, 1), 0);
  EXPECT_EQ(service_.TakeCommands(), (Commands{27, 1, 5, 25, 6, 7, 255})) << "never headers alone";
  EXPECT_EQ(Post(kDeleteMessage, kSession, nullptr, 1), 0);
  EXPECT_EQ(service_.TakeCommands(), (Commands{2, 27, 1, 5, 14}));
}

// A failure of command 2 does not stop the operation after it. Of the flags 0x183 only 0x82 is
// sent, as bit 0 and what lies above the low byte are dropped. A last argument of 0 clears and any
// other sets. An empty UID passes, a null one is refused.
TEST_F(SyncTest, SetsFlagsCopiesMovesAndDeletes) {
  OpenNetworkInbox();
  service_.Fail(2);
  EXPECT_EQ(Post(kSetMessageFlag, kSession, "u", 0x183, 0), 0);
  service_.Fail(13, kServiceBusy);
  EXPECT_EQ(Post(kSetMessageFlag, kSession, "", 0x02, 5), -13);
  EXPECT_EQ(Post(kMessageFolderOp21, kSession, "u", "f"), 0);
  EXPECT_EQ(Post(kMessageFolderOp22, kSession, "u", "f"), 0);
  EXPECT_EQ(Post(kDeleteMessage, kSession, "u", 0), 0);
  EXPECT_EQ(Post(kDeleteMessage, kSession, "u", 1), 0);
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 13, 2, 13, 2, 21, 2, 22, 2, 13, 2, 13, 14}));
  EXPECT_EQ(service_.Sent(13).bytes(),
            Body(92).Word(0, 5).Word(4, kSession).Word(12, 0x82).Word(16, 1).Text(20, "u").bytes());
  EXPECT_EQ(FlagChange(1), " 0 +02");
  EXPECT_EQ(FlagChange(2), "u 0 +08");
  // The two commands place the same texts differently: 21 has the UID at 12 and the folder at 84,
  // 22 has both four bytes earlier.
  EXPECT_EQ(service_.Sent(21).bytes(),
            Body(596).Word(0, 9).Word(4, kSession).Text(12, "u").Text(84, "f").bytes());
  EXPECT_EQ(service_.Sent(22).bytes(),
            Body(592).Word(0, 11).Word(4, kSession).Text(8, "u").Text(80, "f").bytes());

  const std::string long_uid(72, 'u');
  EXPECT_EQ(Post(kSetMessageFlag, 1, "u", 2, 1), -3);
  EXPECT_EQ(Post(kSetMessageFlag, kSession, nullptr, 2, 1), -6);
  EXPECT_EQ(Post(kSetMessageFlag, kSession, long_uid, 2, 1), -6);
  EXPECT_EQ(Post(kMessageFolderOp21, kSession, "u", nullptr), -8);
  EXPECT_EQ(Post(kMessageFolderOp21, kSession, long_uid, "f"), -6);
  EXPECT_EQ(Post(kMessageFolderOp22, kSession, "u", std::string(512, 'f')), -8);
  // Without a UID the last argument must be nonzero, so this is -8; a UID that is too long gives
  // -6 instead.
  EXPECT_EQ(Post(kDeleteMessage, kSession, nullptr, 0), -8);
  EXPECT_EQ(Post(kDeleteMessage, kSession, long_uid, 1), -6);
  EXPECT_EQ(service_.TakeCommands(), Commands());
}

}  // namespace
}  // namespace orv::mail_client
