// The commands that are lines of text: setting a folder's LastUpdate, and the access-time report.

#include <charconv>
#include <utility>

#include "service/commands/route.h"
#include "service/names.h"
#include "service/split.h"

namespace orv::service {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int64_t kMaxReportChunks = 4096;

// What follows `keyword` in the first line that begins with it.
std::optional<std::string> ValueOf(const std::vector<std::string>& lines,
                                   std::string_view keyword) {
  for (const std::string& line : lines) {
    if (line.starts_with(keyword)) return line.substr(keyword.size());
  }
  return std::nullopt;
}

int64_t NumberOf(std::string_view text) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw Failure("\"" + std::string(text) + "\" is no number");
  }
  return number;
}

MailStore& StoreOf(ServiceState& service, const std::vector<std::string>& lines) {
  const std::optional<std::string> function = ValueOf(lines, "FUNCTION ");
  if (function == "VunMail") return service.store(StoreKind::kNetworkMessages);
  if (function == "Cache") return service.store(StoreKind::kMailCache);
  throw Failure("the text names no database of this service");
}

void TakeHeader(Exchange& exchange, std::string_view text) {
  exchange.client.text_command = {.header = std::string(text), .body = {}};
}

void TakeBody(Exchange& exchange, std::string_view text) {
  exchange.client.text_command.body = text;
}

void Execute(Exchange& exchange, std::string_view) {
  const TextCommand command = std::exchange(exchange.client.text_command, {});
  MailStore& store = StoreOf(exchange.service, Split(command.header, kLineEnd));
  const std::vector<std::string> lines = Split(command.body, kLineEnd);
  const std::optional<std::string> tick = ValueOf(lines, "LastUpdate=");
  const std::optional<std::string> folder = ValueOf(lines, "WHERE FolderName,=,");
  if (!tick || !folder || ValueOf(lines, "TABLE ") != "Folder") {
    throw Failure("a text command can only set the LastUpdate of a folder");
  }
  const Session* session = exchange.client.session.get();
  if (!session || &session->account().store() != &store ||
      session->account().name() != ValueOf(lines, "ACCOUNT ").value_or("")) {
    throw Failure("the client has no session on that account");
  }
  store.folders().SetLastUpdate(session->account().GetFolder(*folder), NumberOf(*tick));
}

// A report of more than one chunk says so in its first line.
int64_t ChunkCount(std::string_view first_chunk) {
  constexpr std::string_view kKeyword = "PACKET ";
  if (!first_chunk.starts_with(kKeyword)) return 1;
  first_chunk.remove_prefix(kKeyword.size());
  const int64_t count = NumberOf(first_chunk.substr(0, first_chunk.find(kLineEnd)));
  if (count < 1 || count > kMaxReportChunks) throw Failure("the report has too many chunks");
  return count;
}

// A folder's id is unique across accounts, so the line ACCOUNT adds nothing.
void NoteAccessTimes(ServiceState& service, std::string_view report) {
  constexpr std::string_view kKeyword = "AT ";
  const std::vector<std::string> lines = Split(report, kLineEnd);
  AccessTimes& times = StoreOf(service, lines).access_times();
  for (const std::string& line : lines) {
    const size_t comma = line.find(',');
    if (!line.starts_with(kKeyword) || comma == std::string::npos) continue;
    times.Note(NumberOf(line.substr(kKeyword.size(), comma - kKeyword.size())),
               CheckedUid(line.substr(comma + 1)));
  }
}

void TakeReportChunk(Exchange& exchange, std::string_view chunk) {
  PartialReport& report = exchange.client.report;
  if (report.missing_chunks == 0) report.missing_chunks = ChunkCount(chunk);
  report.text.append(chunk);
  if (--report.missing_chunks == 0) {
    NoteAccessTimes(exchange.service, std::exchange(report.text, {}));
  }
}

constexpr Route kRoutes[] = {
    TextRouteTo<TakeHeader>(wire::Command::kTextHeader),
    TextRouteTo<TakeBody>(wire::Command::kTextBody),
    TextRouteTo<Execute>(wire::Command::kTextExecute),
    TextRouteTo<TakeReportChunk>(wire::Command::kAccessTimeReport),
};

}  // namespace

std::span<const Route> TextRoutes() { return kRoutes; }

}  // namespace orv::service
