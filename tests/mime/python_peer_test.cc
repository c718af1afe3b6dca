// Exchanges messages with Python's email package. python_peer.py says how they are described.
#include <cstdlib>
#include <sstream>

#include "mime/records.h"
#include "support/temp_device.h"

namespace orv::mime {
namespace {

using PythonPeer = MimeTest;

// Answers the status of the shell command, 0 when the peer succeeded. The peer gets the folder
// behind "ur0" as its last argument, so both sides exchange their files there. The quotes keep a
// path with spaces in one argument.
int RunPeer(const std::string& command) {
  const std::string folder = test::Device().Path("ur0").string();
  return std::system(
      ("'" ORV_PYTHON "' '" ORV_PYTHON_PEER "' " + command + " '" + folder + "'").c_str());
}

std::string Hex(std::string_view bytes) {
  std::string hex;
  // The byte has to be unsigned: a negative char shifted by 4 would index in front of the digits.
  // 0xE9 gives "e9".
  for (const unsigned char byte : bytes) {
    hex += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 0xF]};
  }
  return hex;
}

// What `read` makes of `in`. Nothing, if it answers `absent`.
std::string Get(int32_t (*read)(MimeData*, const MimeData*), const MimeData& in,
                int32_t absent = kOk) {
  const Output output = IntoMemory([&](MimeData* out) { return read(out, &in); });
  // With the default `absent` only kOk passes. A caller that names a code accepts a missing field,
  // which then reads as an empty string.
  EXPECT_THAT(output.result, testing::AnyOf(kOk, absent));
  return output.bytes;
}

// Describes a tree of parts, depth first. A leaf gives one line with its type, its file name and
// its text, the last two in hex; a multipart gives its count and then the lines of its children.
std::string DescribeParts(const MimeData& part) {
  MimeContentType type = {};
  EXPECT_EQ(mimeGetContentTypeOfPart(&type, &part), kOk);
  if (!IsMultipart(type)) {
    const std::u16string name = mimeContentTypeToStr(type);
    // The last unit of the type's name is left out, so the name must not be empty. The rest is
    // narrowed to char, which suits ASCII names.
    return std::string(name.begin(), name.end() - 1) + " " +
           Hex(Get(mimeGetFileName, part, kErrNoField)) + " " +
           Hex(Get(mimeDecodePartAsText, part)) + "\n";
  }
  uint32_t count = 0;
  EXPECT_EQ(mimeGetNumOfParts(&count, nullptr, &part), kOk);
  std::string description = "multipart " + std::to_string(count) + "\n";
  for (uint32_t n = 0; n < count; ++n) {
    MimeData child = part;
    // A part that cannot be fetched adds no line. The count above still includes it, and
    // ExpectSameLines notices the missing text by its size.
    if (mimeGetPart(&child, &part, n) == kOk) description += DescribeParts(child);
  }
  return description;
}

std::string Describe(const MimeData& msg) {
  MimeData field = msg;
  EXPECT_EQ(mimeGetHeaderField(&field, &msg, "Subject", kFirstField), kOk);
  std::string description = "subject " + Hex(Get(mimeDecodeHeader, field)) + "\n";
  EXPECT_EQ(mimeGetHeaderField(&field, &msg, "To", kFirstField), kOk);
  MimeData address = msg;
  // The first number without an address ends the loop, so a lost address shows as a missing line.
  for (uint32_t n = 0; mimeGetAddress(&address, &field, n) == kOk; ++n) {
    description += "to " + Get(mimeGetAddrSpec, address) + " " +
                   Hex(Get(mimeGetDisplayName, address, kErrNoDisplayName)) + "\n";
  }
  return description + DescribeParts(msg);
}

// Line by line, so that a difference can be read.
void ExpectSameLines(const std::string& actual, const std::string& expected) {
  std::istringstream actual_lines(actual);
  std::istringstream expected_lines(expected);
  // Stops at the end of the shorter text, so the sizes are compared as well; otherwise missing
  // lines at the end would pass.
  for (std::string a, b; std::getline(actual_lines, a) && std::getline(expected_lines, b);) {
    // Wrapped in Output because its printer escapes the bytes and cuts them off after 600.
    EXPECT_EQ(Output({kOk, a}), Output({kOk, b}));
  }
  EXPECT_EQ(actual.size(), expected.size());
}

TEST_F(PythonPeer, WhatItBuildsComesApartIntoTheSameTextsNamesAndBytes) {
  ASSERT_EQ(RunPeer("write"), 0);
  for (const std::string name : {"nested", "single", "legacy_charsets"}) {
    SCOPED_TRACE(name);
    const std::string expected = test::Device().Read("ur0/" + name + ".txt");
    ForEachPlace(test::Device().Read("ur0/" + name + ".eml"),
                 [&](MimeData msg) { ExpectSameLines(Describe(msg), expected); });
  }
}

struct Draft {
  const char* send_charset;
  std::u16string text;     // Also the subject, the display name and the file's name.
  std::u16string as_read;  // The same from a header, with the tabs of its folds.
};

void Build(const Draft& draft, const std::string& data) {
  ASSERT_EQ(mimeSetSendMassageCharEncoding(draft.send_charset), kOk);
  // The second address has no display name, which the peer has to report as an empty one.
  const char16_t* names[] = {draft.text.c_str(), nullptr};
  const char* specs[] = {"a@x.org", "b@x.org"};
  const std::string subject =
      IntoMemory([&](MimeData* out) { return mimeEncodeHeader(out, "Subject", names[0]); }).bytes;
  const std::string to = IntoMemory([&](MimeData* out) {
                           return mimeCreateAddressHeader(out, names, specs, 2, "To");
                         }).bytes;
  const char* lines[] = {subject.c_str(), to.c_str()};
  MimeData header = FileData("ur0:header");
  ASSERT_EQ(mimeCreateHeader(&header, lines, 2), kOk);

  const std::u16string body = draft.text + u"\n" + draft.text;
  MimeData parts[] = {MemorySource(body), MemorySource(data)};
  parts[0].kind = kBlockText;
  parts[1].kind = kBlockOctetStream;
  parts[1].name = draft.text.c_str();
  // One file for each charset, since the peer runs only after the last draft is built. The header
  // file can be shared, as it is used up within this call.
  const std::string path = "ur0:" + std::string(draft.send_charset) + ".eml";
  MimeData message = FileData(path.c_str());
  ASSERT_EQ(mimeCreateMessage(&message, &header, parts, 2), kOk);
}

TEST_F(PythonPeer, ItReadsWhatWeBuild) {
  const std::u16string japanese = Repeat(u"日本語の文章 ", 12) + u"end";
  // One word of 76 characters forces a fold behind it, and the fold's tab stays in the text that
  // is read back. The quotes and the backslash need escapes in a display name.
  const std::u16string long_word = Repeat(u"x", 76);
  const Draft drafts[] = {
      {"UTF-8", japanese, japanese},
      {"ISO-2022-JP", japanese, japanese},
      {"ISO-8859-1", u"Grüße, \"Zoë\"", u"Grüße, \"Zoë\""},
      {"US-ASCII", long_word + u" \"a\\b\", c", long_word + u"\t \"a\\b\", c"},
  };
  const std::string data = RandomBytes(20001);
  for (const Draft& draft : drafts) Build(draft, data);
  ASSERT_EQ(RunPeer("read"), 0);
  for (const Draft& draft : drafts) {
    SCOPED_TRACE(draft.send_charset);
    const std::string name = Hex(Ucs2(draft.as_read));
    // The line feed in the body comes back as a carriage return and line feed. The two spaces
    // behind text/plain enclose an empty file name.
    ExpectSameLines(test::Device().Read("ur0/" + std::string(draft.send_charset) + ".txt"),
                    "subject " + name + "\nto a@x.org " + name +
                        "\nto b@x.org \nmultipart 2\ntext/plain  " +
                        Hex(Ucs2(draft.text + u"\r\n" + draft.text)) +
                        "\napplication/octet-stream " + name + " " + Hex(data) + "\n");
  }
}

}  // namespace
}  // namespace orv::mime
