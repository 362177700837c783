/*
 * Plans the jobs that make the game's sounds and the tables that list them. Music, effects and
 * voices follow one pattern: read the sources, define names for the ids, add a row for each id,
 * and plan a job that renders and encodes the recording. Rows and recordings meet only through the
 * file name, which both sides get from memberName. A table is written out once its last row has
 * been added.
 */
#include "datagen/audio/audio.h"

#include "datagen/audio/effect.h"
#include "datagen/audio/score.h"
#include "datagen/core/source/csv.h"
#include "datagen/core/source/sources.h"
#include "datagen/core/writers/port_table.h"

namespace datagen {
namespace {

// The rows' volumes, which set the three kinds of sound against each other.
constexpr int kMusicVolume = 360;
constexpr int kEffectVolume = 230;
constexpr int kVoiceVolume = 140;

// Spaces out the voice ids: speaker 3 has 301 for the first call and 302 for the second. Up to 100
// calls fit before the ids run into the next speaker's.
constexpr int kVoicesPerSpeaker = 100;

std::string memberName(const std::string& stem) { return stem + ".ogg"; }

// `Owner` is a separate parameter because the name's offset may be a member of a base of the row,
// as with the two message tables.
template <typename Row, typename Owner>
void addRow(PortTableWriter<Row>& table, const Row& row, std::uint32_t Owner::*nameOffset,
            const std::string& stem, const Where& where) {
  table.add(row, nameOffset, memberName(stem), where);
}

template <typename Row>
void planTable(Plan& plan, const PortTableWriter<Row>& table) {
  // The bytes are made here, while planning, and not when the job runs. Rows added after this call
  // would be missing from the file.
  plan.job(Row::kFile,
           [bytes = table.write()](Job& job) { job.add(to::kData, Row::kFile, bytes); });
}

void planMusic(Plan& plan) {
  // Instrument names are defined first, since the parts of a score look up their instruments by
  // name.
  for (const CsvRow& row : loadCsv("audio/instruments.csv")) {
    defineName("instrument", row[1].text, row[0].integer(), row.where);
  }

  using Row = stcSoundTable_BGMDataBase;
  PortTableWriter<Row> table;
  for (const std::string& path : listSources("audio/music", ".toml")) {
    const Toml score = Toml::load(path);
    const std::string name = stemOf(path);
    defineName("bgm", name, score["id"].id("bgm"), score.where());

    // Other ids for the same piece: each gets a row of its own, but all point to one recording.
    std::vector<Toml> ids = score.itemsOf("also");
    ids.push_back(score["id"]);
    const bool loops = scoreLoops(score);
    for (const Toml& id : ids) {
      // A looping piece goes back to kLoopOverlapFrames and not to 0, because renderScore ends
      // such a recording on the sound that comes just before that frame.
      const Row row{.id = id.id("bgm"),
                    .volume = kMusicVolume,
                    .loopCount = loops ? -1 : 0,
                    .loopStart = loops ? kLoopOverlapFrames : 0};
      addRow(table, row, &Row::nameOffset, name, id.where());
    }
    plan.job("music/" + name, score.fingerprint(), [=](Job& job) {
      job.add(to::kMusic, memberName(name), encodeVorbis(renderScore(score)));
    });
  }
  planTable(plan, table);
}

void planEffects(Plan& plan) {
  using Row = stcSoundTable_SEDataBase;
  PortTableWriter<Row> table;
  for (const CsvRow& effect : loadCsvTable("audio/effects.csv")) {
    const std::string name = effect["name"].text;
    // Must come before the row looks up the id by name. A row without an id relies on a name that
    // is already defined.
    if (!effect["id"].empty()) defineName("se", name, effect["id"].integer(), effect.where);
    // An empty percentage counts as 100, and 50 gives 230 * 50 / 100 = 115. Any text at all in
    // `loops` turns looping on.
    const Row row{
        .id = effect["name"].id("se"),
        .volume = static_cast<int>(kEffectVolume * effect["percent"].integerOr(100) / 100),
        .loops = !effect["loops"].empty()};
    addRow(table, row, &Row::nameOffset, name, effect.where);

    const CsvCell recipe = effect["recipe"];
    plan.job("effect/" + name, recipe.text, [=](Job& job) {
      job.add(to::kSoundEffects, memberName(name),
              encodeVorbis(renderEffect(recipe.text, recipe.where)));
    });
  }
  planTable(plan, table);
}

/// Each throat says the same calls in both voice languages, with the syllables and cadence of each.
void planVoices(Plan& plan) {
  const Toml source = Toml::load("audio/voices.toml");
  const std::vector<Toml> calls = source["calls"].items();
  const std::vector<Toml> callsJa = source["calls_ja"].items();
  // One row and one file name serve a call in both languages, so the calls are paired by index and
  // the lists must be equally long.
  if (callsJa.size() != calls.size()) {
    fail(source["calls_ja"].where(), format("expected %zu calls, as in English", calls.size()));
  }
  const Toml murmur = source["murmur"];
  const Toml murmurJa = source["murmur_ja"];
  PortTableWriter<stcSoundTable_VOICEDataBase> voices;
  PortTableWriter<stcSoundTable_MSG_ENDataBase> english;
  PortTableWriter<stcSoundTable_MSG_JPDataBase> japanese;

  for (const Toml& throat : source["throat"].items()) {
    const std::string name = throat.key();
    const auto callName = [=](int index) { return name + std::to_string(index + 1); };
    for (const Toml& speaker : throat["speakers"].items()) {
      // Speakers with the same throat share its recordings: each has ids of its own, but the names
      // come from the throat and the call, such as the throat's name followed by 1.
      for (int index = 0; index < std::ssize(calls); ++index) {
        const int id = static_cast<int>(speaker.integer()) * kVoicesPerSpeaker + index + 1;
        addRow(voices, {.id = id, .volume = kVoiceVolume}, &stcSoundTable_VOICEDataBase::nameOffset,
               callName(index), speaker.where());
      }
    }
    // The same row goes into both message tables. The language shows only in where the recording
    // is put.
    const MessageSoundRow message{.id = throat["message"].id("message"),
                                  .volume = 2 * kVoiceVolume};
    defineName("message", name, message.id, throat.where());
    addRow(english, {message}, &MessageSoundRow::nameOffset, name, throat.where());
    addRow(japanese, {message}, &MessageSoundRow::nameOffset, name, throat.where());

    // The fingerprint covers the whole source, as the calls and murmurs lie outside the throat's
    // own table.
    plan.job("voice/" + name, source.fingerprint(), [=](Job& job) {
      for (int index = 0; index < std::ssize(calls); ++index) {
        job.add(to::kVoicesEn, memberName(callName(index)),
                encodeVorbis(renderCall(throat, calls[index])));
        job.add(to::kVoicesJp, memberName(callName(index)),
                encodeVorbis(renderCall(throat, callsJa[index])));
      }
      job.add(to::kMessagesEn, memberName(name), encodeVorbis(renderCall(throat, murmur)));
      job.add(to::kMessagesJp, memberName(name), encodeVorbis(renderCall(throat, murmurJa)));
    });
  }
  planTable(plan, voices);
  planTable(plan, english);
  planTable(plan, japanese);
}

}  // namespace

void planAudio(Plan& plan) {
  planMusic(plan);
  planEffects(plan);
  planVoices(plan);
}

}  // namespace datagen
