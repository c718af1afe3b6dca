// Character-set conversion against the C library's iconv, on 64 KiB of each set's own language.
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "charset/charset.h"
#include "support/comparison.h"
#include "support/iconv_reference.h"

namespace orv::bench {
namespace {

using charset::Conversion;
using charset::UcsContext;

constexpr size_t kTextSize = 64 * 1024;
constexpr const char* kUcs2 = "UCS-2LE";

using Phrases = std::vector<std::string>;

const Phrases kJapanese = {"お世話になっております。",
                           "明日の会議は午後3時からです。",
                           "資料を添付しましたので、",
                           "ご確認をお願いします。\r\n",
                           "新しいゲームのランキングが更新されました。",
                           "週末に一緒に遊びませんか。\r\n",
                           "詳しくはWebサイトをご覧ください。"};
const Phrases kKorean = {"안녕하세요. ",
                         "내일 회의는 오후 3시에 시작합니다. ",
                         "자료를 첨부했으니 ",
                         "확인해 주시기 바랍니다.\r\n",
                         "새로운 게임 순위가 갱신되었습니다. ",
                         "주말에 같이 놀까요?\r\n"};
const Phrases kSimplified = {"你好，",
                             "明天的会议下午3点开始。",
                             "资料已经附在邮件里，",
                             "请查收并确认。\r\n",
                             "新游戏的排行榜已经更新。",
                             "周末要不要一起玩？\r\n"};
const Phrases kTraditional = {"你好，",
                              "明天的會議下午3點開始。",
                              "資料已經附在郵件裡，",
                              "請查收並確認。\r\n",
                              "新遊戲的排行榜已經更新。",
                              "週末要不要一起玩？\r\n"};
const Phrases kFrench = {"Bonjour à tous, ",
                         "la réunion de demain commence à 15 h. ",
                         "Les pièces sont jointes à ce message ; ",
                         "merci de les vérifier.\r\n",
                         "Le classement a été mis à jour. ",
                         "L’entrée coûte 5 €.\r\n"};
const Phrases kEnglish = {"Hello everyone, ",
                          "tomorrow’s meeting starts at three. ",
                          "The documents are attached to this message; ",
                          "please check them.\r\n",
                          "The ranking of the new game has been updated. ",
                          "Shall we meet at the café at the weekend?\r\n"};

// Phrases in a random order, so that no branch predictor learns the text at once.
std::string TextIn(const char* set, const Phrases& phrases) {
  test::IconvReference encode("UTF-8", set);
  std::mt19937 random(1);
  std::string utf8;
  std::string text;
  while (text.size() < kTextSize) {
    for (int i = 0; i < 10; ++i) utf8 += phrases[random() % phrases.size()];
    text = encode(utf8).value();
  }
  return text;
}

struct Case {
  std::string name;
  const Phrases& phrases;
  const char* from;
  const char* to;
  Conversion conversion;
  UcsContext context;
  double max_ratio = 1.0;
};

void CompareWithIconv(Case each) {
  const std::string text = TextIn(each.from, each.phrases);
  const size_t source_unit = each.conversion == Conversion::kUcs2ToUtf8 ? 2 : 1;
  const size_t output_unit = each.conversion == Conversion::kUcs2ToUtf8 ? 1 : 2;
  test::IconvReference reference(each.from, each.to);
  const std::string expected = reference(text).value();

  // Just large enough, as a caller who has measured would make it.
  std::string output(expected.size() + output_unit, '\0');
  const auto convert = [&] {
    return charset::ConvertString(each.conversion, &each.context, text.data(),
                                  text.size() / source_unit, nullptr, output.data(),
                                  output.size() / output_unit, nullptr);
  };
  if (convert() != 0 || !output.starts_with(expected)) {
    throw std::runtime_error(each.name + " differs from iconv");
  }
  Compare(
      each.name,
      [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(convert());
      },
      "iconv",
      [&](benchmark::State& state) {
        for (auto _ : state) {
          benchmark::DoNotOptimize(reference.Into(text, output.data(), output.size()));
        }
      },
      each.max_ratio);
}

UcsContext BoundTo(const charset::CesCodec* codec) {
  UcsContext context;
  charset::CesBindCodec(&context, codec);
  return context;
}

}  // namespace

void RunBenchmarks() {
  using enum Conversion;
  UcsContext context;
  charset::UcsContextInit(&context);
  CompareWithIconv({"decode UTF-8, Japanese", kJapanese, "UTF-8", kUcs2, kUtf8ToUcs2, context});
  CompareWithIconv(
      {"decode UTF-8, mostly ASCII", kEnglish, "UTF-8", kUcs2, kUtf8ToUcs2, context, 0.5});
  CompareWithIconv({"encode UTF-8, Japanese", kJapanese, kUcs2, "UTF-8", kUcs2ToUtf8, context});
  CompareWithIconv(
      {"encode UTF-8, mostly ASCII", kEnglish, kUcs2, "UTF-8", kUcs2ToUtf8, context, 0.5});

  charset::CesCodecDescriptor codec;
  charset::CesBindIso2022JpCodec(&context, charset::CesSetupIso2022JpCodec(&codec));
  CompareWithIconv(
      {"decode ISO-2022-JP", kJapanese, "ISO-2022-JP", kUcs2, kIso2022ToUcs2, context});

  const auto decode = [](const char* set, const Phrases& phrases, const charset::CesCodec* with) {
    CompareWithIconv(
        {std::string("decode ") + set, phrases, set, kUcs2, kCodecToUcs2, BoundTo(with)});
  };
  decode("CP932", kJapanese, charset::CesSetupSJisCodec(&codec));
  decode("EUC-KR", kKorean, charset::CesSetupMbcsCodec(&codec));
  decode("GB18030", kSimplified, charset::CesSetupGbCodec(&codec));
  decode("BIG5", kTraditional, charset::CesSetupBig5Codec(&codec));
  decode("WINDOWS-1252", kFrench, charset::CesGetCp1252Codec());
}

}  // namespace orv::bench
