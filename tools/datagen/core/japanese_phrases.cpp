#include "datagen/core/japanese_phrases.h"

#include <mecab.h>

#include <memory>
#include <string>

namespace datagen {
namespace {

/// The dictionary of Debian's mecab-ipadic-utf8, in UTF-8 whatever the system's default is.
constexpr std::string_view kDictionary = "/var/lib/mecab/dic/ipadic-utf8";
/// What a mark reads as: a name, which particles and counters lean on as on any noun.
constexpr std::string_view kMarkReading = "太郎";
constexpr std::string_view kWideSpace = "　";

MeCab::Model& dictionary(const Where& where) {
  static const std::unique_ptr<MeCab::Model> model(
      MeCab::createModel(("-r /dev/null -d " + std::string(kDictionary)).c_str()));
  if (!model) {
    fail(where, "cannot read the Japanese dictionary " + std::string(kDictionary) +
                    " (mecab-ipadic-utf8): " + MeCab::getLastError());
  }
  return *model;
}

/// The parts of speech of a word, and the dictionary form of a verb.
struct Word {
  std::string_view kind, detail, root;
};

Word wordOf(std::string_view feature) {
  std::string_view fields[7];
  for (std::string_view& field : fields) {
    const std::size_t comma = feature.find(',');
    field = feature.substr(0, comma);
    feature.remove_prefix(comma == std::string_view::npos ? feature.size() : comma + 1);
  }
  return {fields[0], fields[1], fields[6]};
}

/// Whether `word` begins a phrase rather than leaning on `before`, as particles, endings, suffixes,
/// punctuation and the later nouns of a compound do.
bool beginsPhrase(const Word& before, const Word& word) {
  if (word.kind == "記号") return word.detail == "括弧開";
  if (before.kind == "接頭詞" || before.detail == "括弧開") return false;
  if (word.kind == "助詞" || word.kind == "助動詞") return false;
  if (word.detail == "接尾" || word.detail == "非自立") return false;
  if (word.kind == "名詞") return before.kind != "名詞";
  if (word.kind == "動詞" && word.root == "する") return before.kind != "名詞";
  return true;
}

bool isSpace(std::string_view piece) { return piece == " " || piece == kWideSpace; }

}  // namespace

std::vector<Boundary> japaneseBoundaries(std::span<const std::string_view> pieces,
                                         const std::function<bool(std::string_view)>& isMark,
                                         const Where& where) {
  // The dictionary reads a mark as a noun given in its partial format, a line "word\tkind".
  std::string reading;
  std::string request;
  std::vector<std::size_t> starts;
  for (const std::string_view piece : pieces) {
    starts.push_back(reading.size());
    if (piece == "\n") continue;
    if (isMark(piece)) {
      reading += kMarkReading;
      request += "\n" + std::string(kMarkReading) + "\t名詞\n";
    } else {
      reading += piece;
      for (const char letter : piece) request += letter == '\t' ? ' ' : letter;
    }
  }
  request += "\nEOS\n";

  MeCab::Model& model = dictionary(where);
  const std::unique_ptr<MeCab::Tagger> tagger(model.createTagger());
  const std::unique_ptr<MeCab::Lattice> lattice(model.createLattice());
  lattice->set_request_type(MECAB_PARTIAL);
  lattice->set_sentence(request.c_str());
  if (!tagger->parse(lattice.get())) {
    fail(where, "the Japanese dictionary cannot read '" + reading + "': " + lattice->what());
  }

  // The words' kinds by where they begin in the reading.
  std::vector<Boundary> atByte(reading.size() + 1, Boundary::kInsideWord);
  Word before{};
  std::size_t at = 0;
  for (const MeCab::Node* node = lattice->bos_node()->next; node && node->stat != MECAB_EOS_NODE;
       node = node->next) {
    const std::string_view surface(node->surface, node->length);
    // The dictionary passes over spaces.
    while (reading.compare(at, surface.size(), surface) != 0) {
      const std::string_view rest = std::string_view(reading).substr(at);
      if (!rest.starts_with(' ') && !rest.starts_with(kWideSpace)) {
        fail(where, "the Japanese dictionary lost its place in '" + reading + "'");
      }
      at += rest.starts_with(' ') ? 1 : kWideSpace.size();
    }
    const Word word = wordOf(node->feature);
    atByte[at] = beginsPhrase(before, word) ? Boundary::kPhrase : Boundary::kWord;
    before = word;
    at += surface.size();
  }

  std::vector<Boundary> boundaries;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const bool free = i == 0 || pieces[i] == "\n" || isSpace(pieces[i]) || isSpace(pieces[i - 1]);
    boundaries.push_back(free ? Boundary::kPhrase : atByte[starts[i]]);
  }
  return boundaries;
}

}  // namespace datagen
