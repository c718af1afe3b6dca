// A small host of the module: synchronises the inbox, lists it, reads the newest message with its
// attached data, and marks that data as used.
//
// Usage: inbox [path of libOrvZqMessage.so]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "loaded_module.h"
#include "orv/zq_message.h"

namespace inbox {
namespace {

// Drives a loaded message module from start to end: ShowInbox initialises it, synchronises, prints
// the counts and the list, opens the first entry and terminates the library. Result codes pass
// through Check, which turns a failure into an exception worded by Describe; main prints that
// exception and returns a failure status. Started brackets the work, so the module is stopped on
// the failing path as well as the good one. Text that arrives with a message goes through
// Printable before it is printed.
const char* Describe(int32_t error) {
  switch (error) {
    case ORV_ZQ_MESSAGE_ERROR_ALREADY_INITIALIZED:
      return "the library is initialised already";
    case ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED:
      return "the library is not initialised";
    case ORV_ZQ_MESSAGE_ERROR_INVALID_ARGUMENT:
      return "an argument is not valid";
    case ORV_ZQ_MESSAGE_ERROR_TERMINATED:
      return "the library was aborted";
    case ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED:
      return "the work could not be started; memory may have run out";
    case ORV_ZQ_MESSAGE_ERROR_SERVICE:
      return "the mail service is not running, nobody is signed in, or the message is unreadable";
    default:
      return "the error is unknown";
  }
}

// Expects `what` as a verb phrase, since it completes a sentence such as "cannot count the
// messages: the library was aborted". It returns only on success, so callers may use the output
// values straight after it.
void Check(int32_t result, const std::string& what) {
  if (result != ORV_ZQ_MESSAGE_OK) {
    throw std::runtime_error("cannot " + what + ": " + Describe(result));
  }
}

// Whoever sends a message must not get to steer the terminal.
std::string Printable(const std::string& text) {
  constexpr unsigned char kDelete = 0x7F;
  constexpr unsigned char kC1Lead = 0xC2;  // U+0080 to U+009F are C2 80 to C2 9F.
  constexpr unsigned char kC1End = 0xA0;
  std::string shown = text;
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    // Reading one past the last byte is allowed here, because a std::string yields '\0' at its
    // size. The pair C2 9B becomes one space, and the text shrinks by a byte, so the loop compares
    // with the current size.
    if (byte == kC1Lead && static_cast<unsigned char>(shown[i + 1]) < kC1End) {
      shown.replace(i, 2, " ");
    } else if (byte < ' ' || byte == kDelete) {
      shown[i] = ' ';
    }
  }
  // For a text of spaces alone the search gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  shown.erase(shown.find_last_not_of(' ') + 1);
  return shown;
}

// The first `count` characters of a UTF-8 text, with "..." if it has more.
std::string Shortened(const std::string& text, size_t count) {
  for (size_t i = 0; i < text.size(); ++i) {
    const bool continues_character = (text[i] & 0xC0) == 0x80;
    // Only a byte that starts a character counts down, so a cut never splits one. With a count of
    // 2, "abc" reaches zero at the third character and gives "ab...", while "ab" comes back
    // unchanged.
    if (!continues_character && count-- == 0) return text.substr(0, i) + "...";
  }
  return text;
}

void Synchronise(const LoadedModule& module) {
  const int32_t result = module.orvZqMessageSyncMessage();
  // This code is not a failure: the program goes on with what is stored, so it must be tested
  // before Check would throw.
  if (result == ORV_ZQ_MESSAGE_ERROR_CACHE_ONLY) {
    std::puts("Offline: showing the stored messages.");
  } else {
    Check(result, "synchronise");
    std::puts("Synchronised.");
  }
}

void PrintCounts(const LoadedModule& module) {
  uint32_t total = 0;
  uint32_t unseen = 0;
  Check(module.orvZqMessageGetEntryCount(&total, &unseen), "count the messages");
  std::printf("Messages: %u, unseen: %u\n", total, unseen);
}

std::vector<OrvZqMessageEntry> ListAll(const LoadedModule& module) {
  std::vector<OrvZqMessageEntry> entries;
  OrvZqMessageEntry page[ORV_ZQ_MESSAGE_MAX_ENTRIES];
  uint32_t listed = 0;
  do {
    // The number of entries gathered so far is the offset of the next page. A page that is not
    // full ends the loop; if the total is an exact multiple of the page size, one more request is
    // made, which lists none.
    Check(module.orvZqMessageGetEntries(static_cast<int32_t>(entries.size()),
                                        ORV_ZQ_MESSAGE_MAX_ENTRIES, page, &listed),
          "list the messages");
    entries.insert(entries.end(), page, page + listed);
  } while (listed == ORV_ZQ_MESSAGE_MAX_ENTRIES);
  return entries;
}

void PrintTable(const std::vector<OrvZqMessageEntry>& entries) {
  constexpr size_t kPreviewLength = 40;
  std::printf("\n     %-8s %-16s  %-10s %s\n", "ID", "DATE", "FROM", "PREVIEW");
  for (const OrvZqMessageEntry& entry : entries) {
    const OrvZqMessageDateTime& date = entry.date;
    // Takes the whole array instead of looking for a terminator. Printable then turns unused zero
    // bytes into spaces and trims those at the end.
    const std::string sender(std::begin(entry.senderId), std::end(entry.senderId));
    std::printf("%-4s %-8s %04u-%02u-%02u %02u:%02u  %-10s %s\n",
                (entry.flags & ORV_ZQ_MESSAGE_FLAG_SEEN) != 0 ? "" : "new",
                Printable(entry.messageId).c_str(), date.year, date.month, date.day, date.hour,
                date.minute, Printable(sender).c_str(),
                Shortened(Printable(entry.preview), kPreviewLength).c_str());
  }
}

// Calls one of the two reading functions. Empty when the message has nothing of that kind.
std::optional<std::string> Read(decltype(&orvZqMessageGetMessage) read, const char* id) {
  constexpr uint32_t kCapacity = 2 << 20;
  // Written into `size` before the call, so that a message with nothing to read (value untouched)
  // can be told from one with an empty text (value 0).
  constexpr uint32_t kUntouched = UINT32_MAX;
  std::string bytes(kCapacity, '\0');
  uint32_t size = kUntouched;
  Check(read(id, bytes.data(), kCapacity, &size), "read message " + Printable(id));
  if (size == kUntouched) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

void PrintText(const std::string& text) {
  for (size_t start = 0; start < text.size();) {
    // Without a further newline, find gives npos and min turns it into the end of the text.
    // "a\n\nb" prints three lines, the second one empty; a newline at the very end adds no line. A
    // carriage return becomes a space and is trimmed by Printable.
    const size_t end = std::min(text.find('\n', start), text.size());
    std::printf("  | %s\n", Printable(text.substr(start, end - start)).c_str());
    start = end + 1;
  }
}

void PrintAttachedData(const std::string& data) {
  constexpr size_t kShownBytes = 16;
  std::printf("Attached data, %zu bytes:", data.size());
  for (const char byte : data.substr(0, kShownBytes)) {
    // Without the cast a negative char would be sign-extended, and the byte ff would print as
    // ffffffff.
    std::printf(" %02x", static_cast<unsigned char>(byte));
  }
  std::puts(data.size() > kShownBytes ? " ..." : "");
}

void Open(const LoadedModule& module, const char* id) {
  std::printf("\nMessage %s:\n", Printable(id).c_str());
  PrintText(Read(module.orvZqMessageGetMessage, id).value_or("(no text)"));
  if (const std::optional<std::string> data = Read(module.orvZqMessageGetAttachedData, id)) {
    PrintAttachedData(*data);
    // Comes after the data was read and printed, so a failed read leaves the message unflagged. A
    // message without attached data is not flagged at all.
    Check(module.orvZqMessageSetMessageFlag(id), "flag message " + Printable(id));
    std::puts("Flagged as used, which takes it off the list.");
  }
  std::puts("");
}

void ShowInbox(const LoadedModule& module) {
  Check(module.orvZqMessageInit(ORV_ZQ_MESSAGE_MODE_KIND_7), "initialise");
  Synchronise(module);
  PrintCounts(module);
  const std::vector<OrvZqMessageEntry> entries = ListAll(module);
  if (!entries.empty()) {
    PrintTable(entries);
    Open(module, entries.front().messageId);
    // Counted again because Open may have flagged the message.
    PrintCounts(module);
  }
  Check(module.orvZqMessageTerm(), "terminate");
}

// From module_start() to module_stop(), which also ends a library that an error left initialised.
class Started {
 public:
  explicit Started(const LoadedModule& module) : module_(module) { module_.module_start(); }
  ~Started() { module_.module_stop(); }

 private:
  // Held by reference, so the module must outlive this object. In main it is declared first and
  // therefore destroyed last.
  const LoadedModule& module_;
};

std::filesystem::path ModuleBesideThisProgram() {
  // The link names the running executable, so the result does not depend on the working directory:
  // /opt/bin/inbox leads to /opt/bin/../lib. A failure throws a filesystem error, which main
  // catches.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() /
         "../lib/libOrvZqMessage.so";
}

}  // namespace
}  // namespace inbox

int main(int argc, char** argv) {
  try {
    const std::filesystem::path path = argc > 1 ? argv[1] : inbox::ModuleBesideThisProgram();
    const inbox::LoadedModule module(path.c_str());
    const inbox::Started started(module);
    inbox::ShowInbox(module);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "inbox: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
