// The Japanese beside the English: what the builder refuses, and what it makes of each language.
#include <gmock/gmock.h>

#include <algorithm>
#include <regex>

#include "datagen/core/source/source_tree.h"
#include "datagen/movies/movies.h"
#include "datagen/scripts/scripts.h"
#include "datagen/scripts/wrapping.h"
#include "datagen/tables/tables.h"
#include "datagen/texts/every_text.h"
#include "datagen/texts/texts.h"
#include "project.h"

namespace datagen {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Both tables hold nothing but their headings. Tests that run planScripts write them first.
void writeScriptTables(const test::Project& project) {
  project.write("data/tables/techniques.csv", "name,show\n");
  project.write("data/tables/skills.csv", "id,technique\n");
}

// Each case adds one bad file to a good project and expects exactly one error, which must begin
// with the place and the words given.
TEST(Languages, RefuseATextInOneLanguageOnlyAndSayWhere) {
  struct Case {
    std::string path, text, message;
  };
  const Case cases[] = {
      {"texts/b.csv", "2,kNo,\"No\",\"いいえ\"\n3,kMaybe,\"Maybe\"",
       "data/texts/b.csv:2: there is English but no Japanese"},
      {"texts/b.csv", "2,kNo,\"\",\"いいえ\"", "data/texts/b.csv:1: there is Japanese but no"},
      {"texts/b.csv", "2,kNo,\"No\",\"\"", "data/texts/b.csv:1: there is English but no"},
      {"texts/formats.toml", "d = ['kLeft']",
       "data/texts/a.csv:2: the text's conversions are 's', but the game passes 'd'"},
      {"texts/formats.toml", "# nothing is filled in",
       "data/texts/a.csv:2: the Japanese's conversions are 's', and the English's 'd'"},
      {"scripts/01_one/a.scene", "talk 1\n  say \"A\"\n  ja \"あ\"\n  say \"B\"\n",
       "data/scripts/01_one/a.scene:4: the statement's texts have no ja line below it"},
      {"scripts/01_one/a.scene", "talk 1\n  say \"A\"\n  ja \"あ\"\n  wait 3\n  ja \"い\"\n",
       "data/scripts/01_one/a.scene:5: the statement above has no text to give in Japanese"},
      {"scripts/01_one/a.scene", "talk 1\n  say \"A\"\n  ja \"あ\" \"い\"\n",
       "data/scripts/01_one/a.scene:2: the statement has 1 texts, and its ja line 2"},
      {"scripts/01_one/a.scene", "talk 1\n  say \"A\"\n    ja \"あ\"\n",
       "data/scripts/01_one/a.scene:3: a ja line goes directly below the statement"},
      {"scripts/01_one/a.scene", "ja \"あ\"\ntalk 1\n  say \"A\"\n",
       "data/scripts/01_one/a.scene:1: a ja line goes directly below the statement"},
      {"scripts/01_one/a.scene", "talk 1\n  say \"A\"\n  ja \"あ\"\n  ja \"い\"\n",
       "data/scripts/01_one/a.scene:4: a ja line goes directly below the statement"},
      {"scripts/01_one/a.scene", "talk 1\n  say \"A\"\n  ja 3\n",
       "data/scripts/01_one/a.scene:3: a ja line holds only texts in quotes, not 3"},
  };
  const Area areas[] = {{"texts", planTexts}, {"scripts", planScripts}};
  for (const auto& [path, text, message] : cases) {
    // A new project for each case keeps one case's bad file from adding errors to the next.
    const test::Project project;
    // The formats.toml cases rest on kLeft having %d in English and %s in Japanese. With d =
    // ['kLeft'] the Japanese fails against the listed conversion; with nothing listed, the two
    // languages are compared with each other.
    project.write("data/texts/a.csv", "1,kYes,\"Yes\",\"はい\"\n9,kLeft,\"%d left\",\"残り%s\"\n");
    writeScriptTables(project);
    project.write("data/" + path, text);
    EXPECT_THAT(project.build(areas).errors, ElementsAre(StartsWith(message))) << text;
  }
}

TEST(Languages, ACaptionWithoutItsJapaneseIsRefusedOnceAnotherHasOne) {
  const test::Project project;
  project.write("data/movies/m.toml",
                "[[shot]]\ncaption = 'Dusk.'\ncaption_ja = '夕暮れ。'\n"
                "[[shot]]\ncaption = 'Dawn.'\n");
  const Area areas[] = {{"movies", planMovies}};
  EXPECT_THAT(project.build(areas).errors,
              ElementsAre(StartsWith("data/movies/m.toml:5: there is English but no Japanese")));
}

// When a whole file lacks Japanese there is one error with the path and no line number, instead of
// one for each text.
TEST(Languages, AFileWithoutAnyJapaneseIsRefused) {
  const std::pair<std::string, std::string> files[] = {
      {"data/texts/b.csv", "2,kNo,\"No\"\n"},
      {"data/scripts/01_one/a.scene", "talk 1\n  say \"A\"\n"},
  };
  const Area areas[] = {{"texts", planTexts}, {"scripts", planScripts}};
  for (const auto& [path, text] : files) {
    const test::Project project;
    project.write("data/texts/a.csv", "1,kYes,\"Yes\",\"はい\"\n");
    writeScriptTables(project);
    project.write(path, text);
    EXPECT_THAT(project.build(areas).errors,
                ElementsAre(StartsWith(path + ": there is no Japanese")));
  }
}

// The [japanese] part of formats.toml replaces, for the Japanese alone, what the lists above it
// say. With kAsk under s and again under the Japanese none, "Ask %s?" must keep its %s and the
// Japanese must have no conversion. With kAsk under the Japanese s alone, it is the English that
// must have none.
TEST(Languages, AJapanesePairMayNameItsThingOnTheOtherLine) {
  struct Case {
    std::string formats, english, japanese, message;
  };
  const Case cases[] = {
      {"s = ['kAsk']\n[japanese]\nnone = ['kAsk']", "Ask %s?", "聞く？", ""},
      {"s = ['kAsk']\n[japanese]\nnone = ['kAsk']", "Ask %s?", "%sに聞く？",
       "data/texts/a.csv:1: the text's conversions are 's', but the game passes ''"},
      {"[japanese]\ns = ['kAsk']", "Ask?", "%sに聞く？", ""},
      {"[japanese]\ns = ['kAsk']", "Ask %s?", "%sに聞く？",
       "data/texts/a.csv:1: the text's conversions are 's', but the game passes ''"},
      {"[japanese]\ns = ['kAsk']", "Ask?", "聞く？",
       "data/texts/a.csv:1: the text's conversions are '', but the game passes 's'"},
      {"[japanese]\nd = ['kGone']", "Ask?", "聞く？", "data/texts/formats.toml:2: unknown text"},
  };
  for (const auto& [formats, english, japanese, message] : cases) {
    const test::Project project;
    // The words go into the csv without escaping, so a case must not contain a double quote.
    project.write("data/texts/a.csv", "1,kAsk,\"" + english + "\",\"" + japanese + "\"\n");
    project.write("data/texts/formats.toml", formats);
    const Area areas[] = {{"texts", planTexts}};
    const std::vector<std::string> errors = project.build(areas).errors;
    // An empty message means that the project must build without errors.
    if (message.empty()) {
      EXPECT_THAT(errors, ElementsAre()) << formats << " " << japanese;
    } else {
      EXPECT_THAT(errors, ElementsAre(StartsWith(message))) << formats << " " << japanese;
    }
  }
}

TEST(Languages, EachLanguageGetsItsOwnTalksAndTexts) {
  const test::Project project;
  project.write("data/texts/a.csv", "1,kYes,\"Yes\",\"はい\"\n");
  // Both texts are split over two source lines to show how each language is joined: the English
  // gets a space between the pieces, the Japanese gets none.
  project.write("data/scripts/01_one/a.scene",
                "talk 2\n  say \"So long, and thanks\"\n      \"for all\"\n"
                "  ja \"さようなら、\"\n      \"ありがとう\"\n");
  writeScriptTables(project);
  const Area areas[] = {{"texts", planTexts}, {"scripts", planScripts}};
  // This must stop the test on failure, since the archive read below is worth checking only after
  // a build without errors.
  ASSERT_THAT(project.build(areas).errors, ElementsAre());

  // This is the whole archive searched as raw bytes, so the Japanese words and the JA/ names turn
  // up in it as well.
  const std::string english = project.built("DATA.DAT");
  // A hex escape swallows every hex digit after it. \x01 followed by S is fine, but before a talk
  // that starts with a digit or a letter from A to F the literal would have to be split.
  for (const char* word : {"\x01So long, and thanks for all", "Yes", "はい"}) {
    EXPECT_THAT(english, HasSubstr(word));
  }
  // The Japanese lives in twins of the files that carry words; English play reads none of it.
  for (const char* name : {"JA/START.LZS", "JA/SCRIPTPACK.DAT", "JA/STRINGLISTDATABASE.DAT"}) {
    EXPECT_THAT(english, HasSubstr(name));
  }
  // A Japanese text goes on over its lines without a space.
  EXPECT_THAT(english, HasSubstr("\x01さようなら、ありがとう"));
}

/// Every text of the language in the project, each after the place that it comes from.
std::vector<std::string> everyText(const test::Project& project, Language language) {
  // The tree is declared before the scope made from it, so it is destroyed after it.
  // visitEveryText is handed neither, so the scope must stay open until the visit is over.
  SourceTree tree(project.at(""));
  const SourceScope scope(tree, SourceScope::Role::kJob);
  std::vector<std::string> texts;
  visitEveryText(language, [&](std::string_view text, const Where& where) {
    // The text arrives as a view, so it is copied into a string that the list owns.
    texts.push_back(where.text() + " " + std::string(text));
  });
  return texts;
}

// The English rows cover three cases: 141 has a name and a help text, 142 has neither, and 143 has
// a name but no help. A Japanese table may therefore leave out 142, and must leave the help of 143
// empty.
void writeItems(const test::Project& project, const std::string& japanese) {
  project.write("data/tables/items.csv",
                "id,name,worth,help\n141,Rabbit Mitts,10,Quick fists.\n142,,5,\n143,Ash Rod,8,\n");
  project.write("data/tables/ja/items.csv", japanese);
}

TEST(Languages, EveryTextOfALanguageComesWithItsPlace) {
  const test::Project project;
  project.write("data/texts/a.csv", "1,kYes,\"Yes\",\"はい\"\n");
  writeItems(project, "id,name,help\n141,ウサギの手甲,拳は速い。\n143,灰の杖,\n");
  project.write("data/scripts/01_one/a.scene", "talk 1\n  say \"Hi\"\n  ja \"やあ\"\n");
  project.write("data/movies/m.toml", "[[shot]]\ncaption = \"Dusk.\"\ncaption_ja = \"夕暮れ。\"\n");
  EXPECT_THAT(
      everyText(project, Language::kJapanese),
      ElementsAre("data/texts/a.csv:1 はい", "data/tables/ja/items.csv:2 ウサギの手甲",
                  "data/tables/ja/items.csv:2 拳は速い。", "data/tables/ja/items.csv:3 灰の杖",
                  "data/scripts/01_one/a.scene:2 やあ", "data/movies/m.toml:3 夕暮れ。"));
  EXPECT_THAT(everyText(project, Language::kEnglish),
              ElementsAre("data/texts/a.csv:1 Yes", "data/tables/items.csv:2 Rabbit Mitts",
                          "data/tables/items.csv:2 Quick fists.", "data/tables/items.csv:4 Ash Rod",
                          "data/scripts/01_one/a.scene:2 Hi", "data/movies/m.toml:2 Dusk."));
}

// Unlike the other tests, this one reads the project's real data, so an edit to a Japanese text
// can make it fail.
TEST(Languages, ShippedJapaneseWritesTheSignsBesideANumberFullWidth) {
  // The Japanese drawer turns digits full width, so a half-width : / x + or % beside one, or beside
  // a number filled in, stands apart from it.
  const std::regex halfWidthSign(R"(([0-9]|%[0-9]*l*[du])([:/x+]|%%)|[:/x+]([0-9]|%[0-9]*l*[du]))");
  SourceTree tree(MORVALE_SOURCE_DIR);
  const SourceScope scope(tree, SourceScope::Role::kJob);
  std::vector<std::string> found;
  visitEveryText(Language::kJapanese, [&](std::string_view text, const Where& where) {
    // The pictures of the credits are drawn from the words as they stand.
    if (where.text().starts_with("data/skins/")) return;
    const std::string spelled(text);
    // In UTF-8 the lead bytes E3 to E9 begin the characters U+3000 to U+9FFF, which take in kana
    // and the common kanji. Continuation bytes stop at BF and cannot be mistaken for them. The
    // cast is needed because char may be signed, which would make these bytes negative. A text
    // without such a character, such as a bare "%d/%d", is let through.
    const bool kana = std::ranges::any_of(spelled, [](char byte) {
      return static_cast<unsigned char>(byte) >= 0xE3 && static_cast<unsigned char>(byte) <= 0xE9;
    });
    if (kana && std::regex_search(spelled, halfWidthSign)) {
      found.push_back(where.text() + " " + spelled);
    }
  });
  // Finds are gathered first, so one failure lists every text to correct with its place.
  EXPECT_THAT(found, IsEmpty());
}

// A row missing from the Japanese is reported at the English row, as there is no Japanese line to
// point at; the other faults are reported in the Japanese file. Row 142 is absent from every case
// without complaint, because it has no words. The headings must be exactly id, name and help,
// without the English table's worth.
TEST(Languages, AParallelTableMustMatchTheEnglishRowByRow) {
  const std::pair<std::string, std::string> cases[] = {
      {"id,name,help\n141,ウサギの手甲,拳。\n", "data/tables/items.csv:4: '143' has no row in"},
      {"id,name,help\n141,ウサギの手甲,拳。\n143,灰の杖,\n144,余り,\n",
       "data/tables/ja/items.csv:4: there is no English row of '144'"},
      {"id,name,help\n143,灰の杖,\n141,ウサギの手甲,拳。\n",
       "data/tables/ja/items.csv:2: expected the row of '141'"},
      {"id,name,help\n141,ウサギの手甲,\n143,灰の杖,\n",
       "data/tables/ja/items.csv:2: there is English but no Japanese"},
      {"id,name,help\n141,ウサギの手甲,拳。\n143,灰の杖,杖。\n",
       "data/tables/ja/items.csv:3: there is Japanese but no English"},
      {"id,name\n141,ウサギの手甲\n143,灰の杖\n",
       "data/tables/ja/items.csv:1: expected the headings id,name,help"},
  };
  for (const auto& [japanese, message] : cases) {
    const test::Project project;
    writeItems(project, japanese);
    // Here the fault comes out as a thrown SourceError, where a build gathers its errors in a
    // list.
    EXPECT_THAT([&] { everyText(project, Language::kJapanese); },
                testing::ThrowsMessage<SourceError>(StartsWith(message)))
        << japanese;
  }
}

// The character is a string and not a char, because a Japanese one takes three bytes in UTF-8. The
// count is of characters, and zero gives an empty text.
std::string repeated(std::string_view character, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += character;
  return text;
}

TEST(Languages, JapaneseTalkBreaksBetweenPhrasesAndFillsTheWindow) {
  // A window holds 360 units: 24 full-width characters, or 20 beside a face. A button's picture
  // takes 14, a name is given room for eight characters.
  struct Case {
    std::string text;
    bool besideFace;
    std::vector<std::string> lines;
  };
  // A full-width character takes 360 / 24 = 15 units. The first line of the first case has six
  // buttons and 18 characters, 6 * 14 + 18 * 15 = 354, so the next phrase of three characters has
  // to go below. In the long-word case, 4 + 20 characters fill 360 exactly and the last four ぬ
  // move down. In the expected lines, # and $ stand where [name1] and [name2] were.
  const Case cases[] = {
      {"[up][left][down][right]で歩き、[confirm]で話す。[triangle]でキャンプメニューが開く。"
       "オズリックは左手の、光る大門の番をしている。",
       false,
       {"συτοで歩き、○で話す。△でキャンプメニューが", "開く。オズリックは左手の、光る大門の番を",
        "している。"}},
      {"お屋敷の台所は、わしがひとりでまかないます。ハンコを押すのは一番です。",
       false,
       {"お屋敷の台所は、わしがひとりでまかないます。", "ハンコを押すのは一番です。"}},
      {"焼きたてのパン、いる？　カエルの子はカエルだよ。",
       true,
       {"焼きたてのパン、いる？　カエルの子は", "カエルだよ。"}},
      // A filled-in name keeps its particle, and a bracket what it opens and closes.
      {"今日からは[name1]が仲間だ。法案「[name2]」は可決された。",
       false,
       {"今日からは#が仲間だ。法案", "「$」は", "可決された。"}},
      // The space after a ！ inside a line begins no line and ends none.
      {"ほら、カエルの子はカエル。そうだよね！　いいね。",
       true,
       {"ほら、カエルの子はカエル。そうだよね！", "いいね。"}},
      // A word longer than a line goes where it must, and the text's own breaks stay.
      {"ふかふか" + repeated("ぬ", 24) + "\nう",
       false,
       {"ふかふか" + repeated("ぬ", 20), repeated("ぬ", 4), "う"}},
  };
  for (const auto& [text, besideFace, lines] : cases) {
    EXPECT_EQ(scene::wrapTalk(text, besideFace, Language::kJapanese, {}), lines) << text;
  }
  // English that fits comes back as a single line with its spaces kept.
  EXPECT_EQ(scene::wrapTalk("A dusk for nine years", false, Language::kEnglish, {}),
            std::vector<std::string>{"A dusk for nine years"});
}

TEST(Languages, ATalkLineThatPartsAWordOrStrandsAMarkFailsWithItsPlace) {
  struct Case {
    std::string japanese, message;
  };
  // The doubled backslash puts \n into the scene file as two characters, so the ja text stays on
  // one source line. In the message, | marks where the word was parted. The last case shows that a
  // line may begin with …… although it may not begin with 、.
  const Case cases[] = {
      {"キャンプメ\\nニューを開く。", "a line breaks inside a word at 'キャンプメ|ニューを開'"},
      {"ああ\\n、そうか。", "a line begins with '、'"},
      {"ほら「\\nこれ」", "a line ends with '「'"},
      {"はい。\\n……そうか。", ""},
  };
  const Area areas[] = {{"texts", planTexts}, {"scripts", planScripts}};
  for (const auto& [japanese, message] : cases) {
    const test::Project project;
    project.write("data/texts/a.csv", "1,kYes,\"Yes\",\"はい\"\n");
    writeScriptTables(project);
    project.write("data/scripts/01_one/a.scene",
                  "talk 1\n  say \"Well.\"\n  ja \"" + japanese + "\"\n");
    const auto errors = project.build(areas).errors;
    if (message.empty()) {
      EXPECT_THAT(errors, ElementsAre()) << japanese;
    } else {
      EXPECT_THAT(errors, ElementsAre(StartsWith("data/scripts/01_one/a.scene:2: " + message)))
          << japanese;
    }
  }
}

}  // namespace
}  // namespace datagen
