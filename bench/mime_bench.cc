// Base64 against GLib's, and the cost of counting parts against the size of the message.
#include <glib.h>

#include <cstdlib>
#include <random>
#include <string>

#include "mime/coders/base64.h"
#include "mime/mime.h"
#include "support/comparison.h"
#include "support/scoped_runtime.h"

namespace orv::bench {
namespace {

using mime::MimeData;

constexpr size_t kDataSize = 512 * 1024;

// A failure would make any figure meaningless.
void Require(bool condition) {
  if (!condition) std::abort();
}

template <typename Step>
Workload Repeatedly(Step step) {
  return [=](benchmark::State& state) {
    for (auto _ : state) {
      step();
      benchmark::ClobberMemory();
    }
  };
}

// Answers the bytes written.
size_t RunOurs(decltype(&mime::base64Decode) coder, std::string_view input, std::string& output) {
  const MimeData src = mime::MemorySource(input);
  MimeData dst = mime::MemoryDestination(output.data(), output.size());
  mime::MimeDataAccess ctx;
  Require(mime::mimeDataAccessOpen(&ctx, &dst, &src) == mime::kOk &&
          coder(&dst.size, &ctx, 0) == mime::kOk);
  return dst.size;
}

void EncodeWithGlib(const std::string& data, bool lines, std::string& output) {
  gint state = 0;
  gint save = 0;
  const gsize size = g_base64_encode_step(reinterpret_cast<const guchar*>(data.data()), data.size(),
                                          lines, output.data(), &state, &save);
  g_base64_encode_close(lines, output.data() + size, &state, &save);
}

size_t DecodeWithGlib(const std::string& text, std::string& output) {
  gint state = 0;
  guint save = 0;
  return g_base64_decode_step(text.data(), text.size(), reinterpret_cast<guchar*>(output.data()),
                              &state, &save);
}

void CompareBase64() {
  std::string data(kDataSize, '\0');
  std::mt19937 random;
  for (char& byte : data) byte = static_cast<char>(random());
  std::string output(2 * kDataSize, '\0');
  const std::string text = output.substr(0, RunOurs(mime::base64EncodeLines, data, output));

  Compare("base64 decode",
          Repeatedly([&] { Require(RunOurs(mime::base64Decode, text, output) == kDataSize); }),
          "GLib", Repeatedly([&] { Require(DecodeWithGlib(text, output) == kDataSize); }), 1.0);
  Compare("base64 encode", Repeatedly([&] { RunOurs(mime::base64Encode, data, output); }), "GLib",
          Repeatedly([&] { EncodeWithGlib(data, false, output); }), 1.0);
  Compare("base64 encode in lines",
          Repeatedly([&] { RunOurs(mime::base64EncodeLines, data, output); }), "GLib",
          Repeatedly([&] { EncodeWithGlib(data, true, output); }), 1.0);
}

// Counts the parts of a message that has `parts` of them, `times` over.
Workload CountParts(uint32_t parts, int times) {
  std::string text = "Content-Type: multipart/mixed; boundary=next\r\n\r\n";
  for (uint32_t part = 0; part < parts; ++part) {
    text += "--next\r\nContent-Type: image/png\r\nContent-Disposition: attachment\r\n\r\n";
    for (int line = 0; line < 100; ++line) text += std::string(76, 'A') + "\r\n";
  }
  text += "--next--\r\n";
  return Repeatedly([=] {
    const MimeData msg = mime::MemorySource(text);
    for (int i = 0; i < times; ++i) {
      uint32_t counted = 0;
      Require(mime::mimeGetNumOfParts(&counted, nullptr, &msg) == mime::kOk && counted == parts);
    }
  });
}

}  // namespace

void RunBenchmarks() {
  const test::ScopedRuntime runtime;
  CompareBase64();
  Compare("count 250 parts", CountParts(250, 1), "10 x 25 parts", CountParts(25, 10), 1.5);
}

}  // namespace orv::bench
