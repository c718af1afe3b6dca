/*
 * Runs a library call on data in different places and checks what it leaves behind. ForEachPlace
 * varies the source, while IntoMemory, IntoFile and IntoEachPlace vary the destination and
 * surround it with known bytes, so that a stray write shows. Each answers an Output, which tests
 * compare as a whole. The generators at the end make expected data without calling the library's
 * encoder.
 */
#include "mime/records.h"

#include <random>
#include <set>
#include <vector>

#include "support/temp_device.h"

namespace orv::mime {
namespace {

// What lies around a source: a search that strays into it finds fields and delimiters.
constexpr std::string_view kOtherData = "\r\n\r\n--b\r\nTo: stray\r\n\r\n--b--\r\n";

// Turns "ur0:source" into "ur0/source". A path without a colon is taken whole, because npos + 1 is
// 0.
std::string ReadDeviceFile(std::string_view path) {
  return test::Device().Read("ur0/" + std::string(path.substr(path.find(':') + 1)));
}

}  // namespace

MimeData FileWith(const std::string& name, std::string_view bytes) {
  // The record is made from a bare pointer to the path. The set keeps the string alive, and its
  // nodes do not move when others are added. Writing a name again replaces the bytes that earlier
  // records of it refer to.
  static std::set<std::string> paths;
  test::Device().Write("ur0/" + name, bytes);
  return FileData(paths.insert("ur0:" + name).first->c_str());
}

void ForEachPlace(std::string_view bytes, const std::function<void(MimeData)>& check) {
  const auto check_as = [&](const char* place, MimeData data, size_t start, size_t size) {
    SCOPED_TRACE(place);
    data.start = start;
    data.size = size;
    check(data);
  };
  // A vector of just these bytes has no terminator behind them, as a string would.
  const std::vector<char> exact(bytes.begin(), bytes.end());
  const std::string at_end = std::string(kOtherData) + std::string(bytes);
  const std::string amid = at_end + std::string(kOtherData);
  check_as("memory", MemorySource(exact.data(), 0), 0, bytes.size());
  check_as("inside memory", MemorySource(amid), kOtherData.size(), bytes.size());
  // A size of 0 lets a file's data run to the end of the file.
  check_as("end of a file", FileWith("source", at_end), kOtherData.size(), 0);
  check_as("inside a file", FileWith("source", amid), kOtherData.size(), bytes.size());
}

std::ostream& operator<<(std::ostream& stream, const Output& output) {
  return stream << output.result << " with " << output.bytes.size() << " bytes "
                << testing::PrintToString(output.bytes.substr(0, 600));
}

Output IntoMemory(const Operation& operation, uint32_t capacity) {
  // One guard byte on either side; the start of 1 skips the first.
  std::string buffer(1 + capacity + 1, '#');
  MimeData out = MemoryDestination(buffer.data(), capacity);
  out.start = 1;
  const int32_t result = operation(&out);
  EXPECT_LE(out.size, capacity);
  EXPECT_TRUE(buffer.front() == '#' && buffer.back() == '#') << "wrote outside the destination";
  return {result, std::string(out.view())};
}

Output IntoFile(const Operation& operation) {
  // The 4000 signs are old content: if they are neither cut off nor zeroed behind the output, the
  // check of the tail fails.
  MimeData out = FileWith("destination", "kept" + std::string(4000, '#'));
  out.start = 4;
  const int32_t result = operation(&out);
  const std::string file = ReadDeviceFile(out.path());
  EXPECT_EQ(file.substr(0, out.start), "kept");
  if (result == kOk) {
    // Nothing but a terminator may follow the output.
    EXPECT_THAT(file.substr(out.start + out.size), testing::Each('\0'));
  }
  return {result, file.substr(out.start, out.size)};
}

Output IntoEachPlace(const Operation& operation) {
  const Output output = IntoMemory(operation);
  EXPECT_EQ(IntoFile(operation), output);
  // The operation runs three times in all, so it must give the same answer when repeated.
  MimeData measured;
  EXPECT_EQ(operation(&measured), output.result);
  EXPECT_EQ(measured.size, output.bytes.size());
  return output;
}

std::string Contents(const MimeData& data) {
  if (data.location == MIME_DATA_MEMORY) return std::string(data.view());
  const int64_t size = mimeGetDataSize(&data);
  return size == 0 ? "" : ReadDeviceFile(data.path()).substr(data.start, size);
}

std::string Ucs2(std::u16string_view text) { return std::string(MemorySource(text).view()); }

std::string RandomBytes(size_t size) {
  // The size is also the seed, so equal sizes give equal bytes on each call.
  std::minstd_rand random(size);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() >> 8);
  return bytes;
}

// Bit by bit, so as to share nothing with the library's encoder.
std::string Base64Lines(std::string_view bytes) {
  std::string text;
  size_t count = 0;
  for (size_t bit = 0; bit < bytes.size() * 8; bit += 6) {
    int value = 0;
    // Bits past the end count as 0. "f" is 01100110: the groups 011001 and 100000 are 25 and 32,
    // "Z" and "g", and two signs of padding make "Zg==".
    for (size_t i = bit; i < bit + 6; ++i) {
      value = value << 1 | (i / 8 < bytes.size() ? bytes[i / 8] >> (7 - i % 8) & 1 : 0);
    }
    text += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[value];
    if (++count % 76 == 0) text += "\r\n";
  }
  return text + std::string((4 - count % 4) % 4, '=');
}

}  // namespace orv::mime
