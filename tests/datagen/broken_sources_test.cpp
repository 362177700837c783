/*
 * Gives the builder one broken source at a time and checks that it reports exactly one error,
 * which begins with the right place and reason. A small planner made for these tests reads the
 * TOML, SVG and CSV files of one folder, while the texts go through the real planner. Each case
 * starts from a fresh project with one good text file, adds its own file and builds; a refused
 * build must leave no DATA.DAT.
 */
#include <gmock/gmock.h>

#include "datagen/core/image/svg.h"
#include "datagen/core/source/checks.h"
#include "datagen/core/source/csv.h"
#include "datagen/core/source/sources.h"
#include "datagen/core/source/toml.h"
#include "datagen/core/writers/txp.h"
#include "datagen/texts/texts.h"
#include "project.h"

namespace datagen {
namespace {

// The values are thrown away, as just the checks matter. The types set the limits: name has room
// for 7 bytes and the closing zero, so the 8 bytes of 'Greatest' are refused, and weight ends at
// 255.
void buildItem(const Toml& item) {
  item.allowOnly({"name", "weight", "help"});
  char name[8];
  std::uint8_t weight;
  setText(name, item["name"].text(), item["name"].where());
  setNumber(weight, item.integerOr("weight", 0), item.where());
  item.idOr("help", "text", 0);
}

void planSamples(Plan& plan) {
  // The one job is called "all", so mistakes found without a source line are reported under
  // "s/all".
  plan.job("all", [](Job& job) {
    for (const std::string& path : listSources("s", ".toml")) buildItem(Toml::load(path));
    for (const std::string& path : listSources("s", ".svg")) {
      // "loop" is given itself as its value, for the case that a placeholder contains itself.
      // "skin" is left out on purpose of the values given here.
      writeTxp(Svg::load(path, {{"ink", "#102030"}, {"loop", "{{loop}}"}}).render());
    }
    for (const std::string& path : listSources("s", ".csv")) {
      for (const CsvRow& row : loadCsvTable(path)) {
        // A row without a size makes one byte, so the cases about names can leave that cell out.
        job.add(to::kCutinPack, row["name"].text, Bytes(row["size"].integerOr(1)));
      }
    }
  });
}

TEST(BrokenSources, SayWhereAndWhat) {
  struct Case {
    std::string path, text, message;
  };
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 24'>\n";
  const Case cases[] = {
      {"texts/b.csv", "# c\n\n1,kNo,No,いいえ",
       "data/texts/b.csv:3: text id 1 is already used at data/texts/a.csv:1"},
      {"texts/b.csv", "2,kYes,Aye,はい",
       "data/texts/b.csv:1: the text name 'kYes' already means 1, at"},
      {"texts/b.csv", "2,kNo,\"No", "data/texts/b.csv:1: a quote is not closed"},
      {"texts/b.csv", "2,kNo,\"A \"b\" c\"",
       "data/texts/b.csv:1: there is text after a closing quote"},
      {"texts/b.csv", "2,kNo,No,Iie,never",
       "data/texts/b.csv:1: expected id,kName,\"Text\",\"Japanese\""},
      {"texts/b.csv", "2x,kNo,No,いいえ", "data/texts/b.csv:1: '2x' is not a whole number"},
      {"texts/b.csv", "2,kNo,caf\xE9,いいえ", "data/texts/b.csv:1: this is not UTF-8"},
      {"texts/b.csv", "2,kNo," + std::string(256, 'o') + ",いいえ",
       "data/texts/b.csv:1: a line of the text has 256 bytes"},
      {"texts/formats.toml", "ds = ['kYes']",
       "data/texts/a.csv:1: the text's conversions are 'sd', but the game passes 'ds'"},
      {"texts/formats.toml", "sd = ['kYes']\nd = ['kNo']",
       "data/texts/formats.toml:2: unknown text 'kNo'"},
      {"s/i.toml", "name = 'a'\nhelp = = 1", "data/s/i.toml:2: "},
      {"s/i.toml", "weight = 1", "data/s/i.toml:1: 'name' is missing"},
      {"s/i.toml", "\nname = 4", "data/s/i.toml:2: 'name' must be a text"},
      {"s/i.toml", "name = 'a'\nwieght = 1", "data/s/i.toml:2: unknown key 'wieght'"},
      {"s/i.toml", "\nname = 'Greatest'",
       "data/s/i.toml:2: 'Greatest' is too long: 8 bytes, and there is room for 7"},
      {"s/i.toml", "name = 'a'\nweight = 256", "data/s/i.toml:1: 256 is not between 0 and 255"},
      {"s/i.toml", "name = 'a'\nhelp = 'maybe'", "data/s/i.toml:2: unknown text 'maybe'"},
      {"s/p.svg", svg + "{{ink*0.5}}\n{{skin}}</svg>",
       "data/s/p.svg:3: nothing is given for {{skin}}"},
      {"s/p.svg", svg + "{{loop}}</svg>", "data/s/p.svg:2: {{loop}} contains itself"},
      {"s/p.svg", svg + "{{@s/gem}}</svg>", "data/s/p.svg:2: there is no file data/s/gem"},
      {"s/p.svg", svg + "<g></svg>", "data/s/p.svg: XML parse error"},
      {"s/p.svg", svg + "</svg>", "s/all: a texture of 16 x 24: its sides must be powers of two"},
      {"s/m.csv", "name\na", "data/s/m.csv: there is no column 'size'"},
      {"s/m.csv", "name,size\na,1,2", "data/s/m.csv:2: 3 cells under 2 headings"},
      {"s/m.csv", "name,size\na,524289", "s/all: a has 524289 bytes, but the buffer"},
      {"s/m.csv", "name,size\nanm10\nb\nANM1",
       "cutinPack.dat: the name ANM1 is the beginning of ANM10"},
      {"s/m.csv", "name,size\na\na", "cutinPack.dat/a: made by both s/all and s/all"},
      {"s/m.csv", "name,size\n" + std::string(32, 'n'), "cutinPack.dat: the name 'nnn"},
  };
  const Area areas[] = {{"s", planSamples}, {"texts", planTexts}};
  for (const auto& [path, text, message] : cases) {
    const test::Project project;
    // The good line that the text cases collide with: it owns id 1 and the name kYes. Its
    // conversions are 's' and 'd', since %% prints a plain percent sign, which gives the 'sd' in
    // the messages.
    project.write("data/texts/a.csv", "1,kYes,\"Yes, %s: %3d%%\",\"はい、%s：%3d%%\"\r\n");
    project.write("data/" + path, text);
    EXPECT_THAT(project.build(areas).errors, testing::ElementsAre(testing::StartsWith(message)));
    EXPECT_EQ(project.built("DATA.DAT"), "") << message;
  }
}

}  // namespace
}  // namespace datagen
