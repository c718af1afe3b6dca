// Any bytes as a message, taken apart in memory and in a file. The two must give the same.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "mime/mime.h"
#include "platform/clock.h"
#include "support/leak_check.h"
#include "support/mime_output.h"
#include "support/repetition.h"
#include "support/require.h"
#include "support/scoped_runtime.h"
#include "support/temp_device.h"

namespace orv::fuzz {
namespace {

using namespace mime;

// Of a list of parts, attachments or addresses, so many are read.
constexpr uint32_t kMaxItems = 4;
// A multipart at depth 0 or 1 is opened; one at depth 2 is read like a simple part. This bounds
// the recursion for messages that nest without end.
constexpr int kMaxDepth = 2;

// What lies around the message in its file: a search that strays into it finds something.
constexpr std::string_view kOtherData = "\r\n\r\n--b\r\nTo: stray\r\n\r\n--b--\r\n";

// The name serves only to tell which answer differed; the outputs are what gets compared.
struct Step {
  const char* name;
  MimeOutput output;
};

// Asks the library all that it can tell of a message, and keeps the answers.
class Reading {
 public:
  // Does all the reading at once, so the steps are complete when the object exists. The shortage
  // must be the same for two readings that are to be compared.
  Reading(const MimeData& message, uint32_t shortage) : shortage_(shortage) {
    ReadHeader(message);
    ReadAddresses(message);
    ReadEntity(message, 0);
  }

  const std::vector<Step>& steps() const { return steps_; }

 private:
  // The argument types are deduced from the operation alone, so that literals, nullptr and
  // constants convert to what it expects.
  template <typename... Arguments>
  MimeOutput Copy(const char* name, int32_t (*operation)(MimeData*, Arguments...),
                  std::type_identity_t<Arguments>... arguments) {
    const auto bound = [&](MimeData* out) { return operation(out, arguments...); };
    // Returns a copy, because a reference into the vector would dangle once a later step makes it
    // grow.
    return steps_.emplace_back(Step{name, MeasureAndWrite(bound, shortage_)}).output;
  }

  // Sets `piece` to what the operation finds in `whole`, by reference.
  template <typename... Arguments>
  bool Locate(const char* name, MimeData& piece,
              int32_t (*operation)(MimeData*, const MimeData*, Arguments...), const MimeData& whole,
              std::type_identity_t<Arguments>... arguments) {
    // The copying form runs first and gives the measure for the reference found below: the same
    // success and the same length.
    const MimeOutput copy = Copy(name, operation, &whole, arguments...);
    // Begins as the whole, source included, and the operation then narrows it to the part that it
    // finds.
    piece = whole;
    const bool found = operation(&piece, &whole, arguments...) == kOk;
    Require(found == (copy.result == kOk), "a reference is found where a copy is");
    if (!found) return false;
    Require(mimeGetDataSize(&piece) == std::ssize(copy.bytes), "a reference is as long as a copy");
    Require(piece.size == 0 || (piece.start >= whole.start &&
                                piece.start + piece.size <= whole.start + whole.size),
            "a piece lies within the whole");
    // An empty piece counts as not located, so callers ask nothing more about it.
    return piece.size != 0;
  }

  void Note(const char* name, int32_t result, auto... numbers) {
    // Writes the numbers as one text, so that 3 and 1 become "3 1 ". At least one number must be
    // given, since the fold has no value for none.
    steps_.push_back({name, {result, ((std::to_string(numbers) + ' ') + ...)}});
  }

  void ReadHeader(const MimeData& message) {
    MimeData piece;
    Locate("header", piece, mimeGetHeader, message);
    Copy("all fields", mimeGetField, &message, "To", kAllFields);
    const MimeOutput date = Copy("date", mimeGetHeaderField, &message, "Date", kFirstField);
    // Holds just the bytes of the date without a terminator, so a parser that ignores the length
    // would read outside the block.
    const std::vector<char> date_block(date.bytes.begin(), date.bytes.end());
    if (const auto tick = platform::ParseDateTime({date_block.data(), date_block.size()})) {
      const auto text = platform::FormatDateTime(*tick);
      // What was parsed must survive being formatted and parsed again, for whatever date the
      // message claims.
      Require(text && platform::ParseDateTime(text->data()), "a date that is read can be stored");
    }
    if (Locate("subject", piece, mimeGetHeaderField, message, "Subject", kFirstField)) {
      Copy("decoded subject", mimeDecodeHeader, &piece);
    }
    if (Locate("type field", piece, mimeGetHeaderField, message, "Content-Type", kFirstField)) {
      Copy("main value", mimeGetFieldParam, &piece, nullptr);
      Copy("parameter", mimeGetFieldParam, &piece, "charset");
    }
  }

  void ReadAddresses(const MimeData& message) {
    MimeData field;
    if (!Locate("address field", field, mimeGetHeaderField, message, "To", kFirstField)) return;
    uint32_t count = 0;
    const int32_t counted = mimeDataAccessInit(&count, &field);
    Note("address count", counted, count);
    // Goes one past the count on purpose: with 2 addresses, index 2 is asked for and must not be
    // found. A count of 9 stops after index 4.
    for (uint32_t index = 0; index <= std::min(count, kMaxItems); ++index) {
      MimeData address;
      if (!Locate("address", address, mimeGetAddress, field, index)) continue;
      Require(counted != kOk || index < count, "there is no address beyond the count");
      Copy("addr-spec", mimeGetAddrSpec, &address);
      Copy("display name", mimeGetDisplayName, &address);
    }
  }

  void ReadEntity(const MimeData& entity, int depth) {
    MimeContentType type = {};
    const int32_t typed = mimeGetContentTypeOfPart(&type, &entity);
    // Noted even if finding the type failed; the type then keeps its initial value, and the steps
    // below follow from it.
    Note("type", typed, type);
    // A multipart within the depth limit is described by its parts, and its own body is not
    // decoded.
    if (IsMultipart(type) && depth < kMaxDepth) return ReadParts(entity, depth + 1);
    Copy("file name", mimeGetFileName, &entity);
    Copy("body", mimeDecodePart, &entity);
    if (type == kTypeTextHtml) Copy("body as text", mimeDecodePartAsText, &entity);
  }

  void ReadParts(const MimeData& multipart, int depth) {
    uint32_t parts = 0;
    uint32_t attachments = 0;
    const int32_t counted = mimeGetNumOfParts(&parts, &attachments, &multipart);
    Note("part counts", counted, parts, attachments);
    Require(attachments <= parts && parts <= kMaxParts, "attachments are among the parts");
    // As with the addresses, one index beyond the count is tried when the list is short.
    for (uint32_t index = 0; index <= std::min(parts, kMaxItems); ++index) {
      MimeData part;
      if (Locate("part", part, mimeGetPart, multipart, index)) ReadEntity(part, depth);
    }
    // Also keeps attachments - 1 from wrapping round to a huge index.
    if (attachments == 0) return;
    Copy("attachment name", mimeGetAttachFileName, &multipart, attachments - 1);
    Copy("attachment", mimeGetAttachFile, &multipart, attachments - 1);
  }

  const uint32_t shortage_;
  std::vector<Step> steps_;
};

MimeData InFile(const std::string& message) {
  // One device serves all runs; only the file in it is replaced.
  static const test::TempDevice device;
  // Some file systems flush a file that is overwritten.
  std::filesystem::remove(device.Path("ur0/message"));
  device.Write("ur0/message", std::string(kOtherData) + message + std::string(kOtherData));
  MimeData data = FileData("ur0:message");
  // Start and size cover the message alone, so the other data lies directly before and after it.
  data.start = kOtherData.size();
  data.size = message.size();
  return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string message = ExpandRepetitions({reinterpret_cast<const char*>(data), size});
  // The last byte, read next, exists only when the input is not empty.
  if (message.empty()) return 0;
  // Between 0 and 255. The byte remains part of the message as well.
  const uint32_t shortage = data[size - 1];
  // Must outlive the reading from memory, which works on this block directly. It ends with the
  // last byte of the message, with no terminator.
  const std::vector<char> block(message.begin(), message.end());

  static const test::ScopedRuntime runtime;
  const LeakCheck leak_check;
  const Reading from_memory(MemorySource(block.data(), block.size()), shortage);
  const Reading from_file(InFile(message), shortage);
  // The answers decide which steps follow, so two readings differ in a step before they do in
  // length.
  auto other = from_file.steps().begin();
  for (const Step& step : from_memory.steps()) {
    Require(step.output == (other++)->output,
            std::string("memory and file agree on: ") + step.name);
  }
  return 0;
}

}  // namespace orv::fuzz
