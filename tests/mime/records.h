// Sources and destinations in each place where data can lie.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "mime/mime.h"
#include "support/scoped_runtime.h"

namespace orv::mime {

class MimeTest : public testing::Test {
 protected:
  ~MimeTest() override { mimeSetSendCharacterEncoding(kCharsetNone); }

 private:
  test::ScopedRuntime runtime_;
};

// Calls `check` with `bytes` in memory and in a file, alone and amid other data.
void ForEachPlace(std::string_view bytes, const std::function<void(MimeData)>& check);

// Writes the file "ur0:`name`" and answers its record, which is valid until the test ends.
MimeData FileWith(const std::string& name, std::string_view bytes);

// What an operation answered, and the bytes that it says it wrote.
struct Output {
  int32_t result = kOk;
  std::string bytes = {};

  bool operator==(const Output&) const = default;
};
std::ostream& operator<<(std::ostream& stream, const Output& output);

using Operation = std::function<int32_t(MimeData* out)>;

// Runs `operation` into a buffer of exactly `capacity` bytes, at an odd address.
Output IntoMemory(const Operation& operation, uint32_t capacity = 1 << 20);
// Runs it behind the first bytes of a file that held more, and checks the file's front and end.
Output IntoFile(const Operation& operation);
// Both of these, and into the sink that measures; checks that the three agree.
Output IntoEachPlace(const Operation& operation);

// The bytes that a record describes.
std::string Contents(const MimeData& data);

std::string Ucs2(std::u16string_view text);
std::string RandomBytes(size_t size);
std::string Base64Lines(std::string_view bytes);

template <typename Char>
std::basic_string<Char> Repeat(const Char* text, size_t times) {
  std::basic_string<Char> result;
  while (times-- > 0) result += text;
  return result;
}

}  // namespace orv::mime
